# The table tool's work as menu entries, for a player who never types a command: each runs
# "stadium-table menu COMMAND" (see its usage) in a console window of its own, on Windows
# from the Start menu, on Linux from the desktop's menu in a terminal; the console prints the
# title too (table_cli/menu_entries.h.in). COMMAND|title.
set(menu_entries
    "edit|Edit stadiums in a spreadsheet"
    "edit-clubs|Move clubs in a spreadsheet"
    "find|Find stadiums by part of a name"
    "undo|Undo the last change")

# Sets `command` and `title` to those of one of menu_entries.
macro(read_menu_entry entry)
    string(REPLACE "|" ";" menu_entry_fields "${entry}")
    list(GET menu_entry_fields 0 command)
    list(GET menu_entry_fields 1 title)
endmacro()
