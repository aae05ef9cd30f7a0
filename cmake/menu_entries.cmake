# The table tool's work as menu entries, for a player who never types a command: each runs
# "stadium-table menu COMMAND" (see its usage) in a console window of its own, on Windows
# from the Start menu, on Linux from the desktop's menu in a terminal; the console prints the
# title too (table_cli/menu_entries.h.in). COMMAND|title.
set(menu_entries
    "edit|Edit stadiums in a spreadsheet"
    "edit-clubs|Move clubs in a spreadsheet"
    "find|Find stadiums by part of a name"
    "undo|Undo the last change")
