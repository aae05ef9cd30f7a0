"""Round trips of an exported table through the spreadsheets players use.

Usage: spreadsheet_round_trips.py STADIUM_TABLE MAKE_SAMPLE_DATA

Each case exports a sample folder, makes the same edits in a spreadsheet (LibreOffice Calc
through UNO, Gnumeric's ssconvert, pandas, Python's csv), saves, and imports the saved table
twice: the stadium table with eight edits (names, numbers, a roof, heating and a city typed by
its name), the clubs table with two clubs moved. A case ends exact (the data file is what the
edits alone give, and the second import finds them already done) or refused (nothing
written, both times): the tables below say which. The CSV export's cases come first, then the
workbook's (export -o FILE.xlsx), where names are typed as a user types them. Runs under
Debian's own /usr/bin/python3, which sees the UNO bridge, pandas and openpyxl.
"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

RECORD = 78
NAME, CITY_ID, CAPACITY, SEATING, HIDDEN, COVERED, HEATING = 4, 56, 60, 64, 68, 76, 77
CITY_RECORD = 56
# A city name that one city alone has, for a stadium moved to another city by name.
CITY, CITY_NAME = 7, "Wexcombe"

# Names that spreadsheets and pandas convert, on records of their own (the sample has Kühlbrook Arena on
# record 2), and CRC-32s whose eight digits spreadsheets read as numbers: a leading zero, an
# exponent, an exponent beyond a double, zero itself, a long mantissa.
NAMES = {10: "0711", 11: "May 1", 12: "3/4", 13: " Outer Spaces ", 14: "true", 15: "NA"}
CRCS = {20: 0x01234567, 21: 0x1234E123, 22: 0x142E3266, 23: 0x0000E000, 24: 0x12345E67}

# The clubs: names that spreadsheets convert, which are not written and so are no edit, and a
# stadium name that one stadium alone has, for a club moved by name.
CLUB_RECORD = 581
CLUB_NAME, CLUB_SHORT_NAME, CLUB_STADIUM_ID = 4, 56, 105
CLUB_NAMES = {6: ("0711", "May 1"), 7: ("Sporting 3/4", "TRUE"), 8: ("NA", " Outer ")}
GROUND, GROUND_NAME, OTHER_GROUND = 30, "Wexcombe Lane", 31

# The edits a user makes: (record, column, value). Record 3 gets a roof and under-soil
# heating and moves to another city, typed by its name.
EDITS = [
    (0, "Capacity", 41000),
    (21, "Capacity", 12345),
    (22, "Seating", 999),
    (1, "Name", "Estádio Novo"),
    (5, "Name", "Twin Oaks Park"),
    (3, "Covered", 1),
    (3, "Heating", 1),
    (3, "City", CITY_NAME),
]

# Two clubs moved: one to another stadium's Id, one to a stadium by its name.
CLUB_EDITS = [
    (3, "StadiumId", OTHER_GROUND),
    (4, "Stadium", GROUND_NAME),
]

# In the workbook the flags are typed as the dropdown offers them, and names are typed that a
# General cell would take for a number, a date, a fraction, a boolean, or pandas for a missing
# value, on records whose names are others, so that each is an edit. The export's Text format
# is what keeps them names.
FLAGS = {"Yes": 1, "No": 0}
BOOK_EDITS = [(index, column, "Yes" if column in ("Covered", "Heating") else value)
              for index, column, value in EDITS] + [
    (6, "Name", "0711"),
    (7, "Name", "May 1"),
    (8, "Name", "3/4"),
    (9, "Name", "TRUE"),
    (16, "Name", "NA"),
]

# Calc's CSV filter options: separator, quote, character set (76 UTF-8, 1 Windows-1252), first
# line, column formats ("3/2": the third column, Name, as Text), language, quoted field as
# text, detect special numbers. The open dialog's defaults on a UTF-8 system are the first.
CALC_DEFAULT = "44,34,76,1,,1033,false,false"
CALC_NAME_AS_TEXT = "44,34,76,1,3/2,1033,false,false"
CALC_QUOTED_AS_TEXT = "44,34,76,1,,1033,true,false"
CALC_WINDOWS_1252 = "44,34,1,1,,1033,true,false"
CALC_SPECIAL_NUMBERS = "44,34,76,1,,1033,false,true"
# Save: Text CSV, UTF-8, comma, cells as shown, as File > Save As with "Keep current format".
CALC_SAVE = "44,34,76,1,,0,false,true,true"
# Calc's filter for each ending a case saves to.
CALC_FILTERS = {".xlsx": "Calc MS Excel 2007 XML", ".ods": "calc8",
                ".csv": "Text - txt - csv (StarCalc)"}

# name, table, way, options, expected outcome. The table is "new" (today's export), "old" (as
# earlier exports wrote it: no byte-order mark, the eight bare digits for Check, names quoted
# only where they must be), either without its Name column ("no Name"), or saved and then
# stripped of its Name column ("Name deleted"), as the manual page offers for any spreadsheet:
# those end exact with the three number edits alone. The manual page's other ways are the Calc
# cases with the Name column as Text or quoted fields as text: they must end exact.
CASES = [
    ("calc default", "new", "calc", CALC_DEFAULT, "refused"),
    ("calc Name as Text", "new", "calc", CALC_NAME_AS_TEXT, "exact"),
    ("calc quoted field as text", "new", "calc", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc opened as Windows-1252", "new", "calc", CALC_WINDOWS_1252, "refused"),
    ("calc detect special numbers", "new", "calc", CALC_SPECIAL_NUMBERS, "refused"),
    ("calc via .xlsx", "new", "calc-xlsx", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc Name as Text, old table", "old", "calc", CALC_NAME_AS_TEXT, "exact"),
    ("calc default, old table", "old", "calc", CALC_DEFAULT, "refused"),
    ("calc as Windows-1252, old table", "old", "calc", CALC_WINDOWS_1252, "refused"),
    # Rounds the checks that read as numbers: the edited rows among them cannot be checked.
    ("calc special numbers, no Name", "old, no Name", "calc", CALC_SPECIAL_NUMBERS, "refused"),
    ("gnumeric default", "new", "gnumeric", "", "refused"),
    ("gnumeric via .xlsx", "new", "gnumeric-xlsx", "", "refused"),
    # Gnumeric takes each line for one field when the quoted columns are not the third.
    ("gnumeric default, no Name", "new, no Name", "gnumeric", "", "refused"),
    ("gnumeric, Name deleted", "new, Name deleted", "gnumeric", "", "exact"),
    ("calc default, Name deleted", "new, Name deleted", "calc", CALC_DEFAULT, "exact"),
    ("gnumeric old table, no Name", "old, no Name", "gnumeric", "", "exact"),
    ("gnumeric .xlsx, old, no Name", "old, no Name", "gnumeric-xlsx", "", "exact"),
    # pandas reads the name "NA" as a missing value unless told not to.
    ("pandas default", "new", "pandas", "", "refused"),
    ("pandas dtype=str", "new", "pandas-str", "", "refused"),
    ("pandas as text", "new", "pandas-text", "", "exact"),
    ("pandas as text, old table", "old", "pandas-text", "", "exact"),
    ("python csv", "new", "python-csv", "", "exact"),
    # Saved in an 8-bit character set (Calc's numbers for them): read in the one in which the
    # untouched names are the records' own.
    ("calc saved as Windows-1252", "new", "calc-set-1", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc saved as Mac Roman", "new", "calc-set-2", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc saved as DOS 850", "new", "calc-set-4", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc saved as ISO-8859-1", "new", "calc-set-12", CALC_QUOTED_AS_TEXT, "exact"),
    ("calc saved as ISO-8859-15", "new", "calc-set-22", CALC_QUOTED_AS_TEXT, "exact"),
]

# The workbook (export -o FILE.xlsx) opened as it comes, edited, rearranged as users do, and
# saved as the options' first word says; the words after it are what is done to the sheet
# before saving: sorted descending by a number column, filtered by it with the autofilter,
# rows hidden by hand, a column of formulas added past Check. Calc and Gnumeric are used with
# their defaults alone (Gnumeric converts what Calc saved, having no way to edit); Calc's CSV
# filter given no options writes Windows-1252, which the import finds and reads. The
# workbook keeps names as text and numbers as numbers, so every spreadsheet ends exact;
# pandas reads the text cell NA as a missing value unless told not to, which the import sees.
# A Name column made General takes 0711, May 1, 3/4 and TRUE for a number, dates and a truth
# value as they are typed: the import refuses those cells.
WORKBOOK_CASES = [
    ("calc book to .xlsx", "workbook", "calc", "xlsx", "exact"),
    ("calc book to .ods", "workbook", "calc", "ods", "exact"),
    ("calc book to .csv", "workbook", "calc", "csv", "exact"),
    ("calc book sorted, .xlsx", "workbook", "calc", "xlsx sorted", "exact"),
    ("calc book sorted, .ods", "workbook", "calc", "ods sorted", "exact"),
    ("calc book sorted, .csv", "workbook", "calc", "csv sorted", "exact"),
    ("calc book filtered, .xlsx", "workbook", "calc", "xlsx filtered", "exact"),
    ("calc book filtered, .ods", "workbook", "calc", "ods filtered", "exact"),
    ("calc book filtered, .csv", "workbook", "calc", "csv filtered", "exact"),
    ("calc book rows hidden, .ods", "workbook", "calc", "ods hidden", "exact"),
    ("calc book + formulas, .xlsx", "workbook", "calc", "xlsx formula", "exact"),
    ("calc book + formulas, .ods", "workbook", "calc", "ods formula", "exact"),
    ("calc book + formulas, .csv", "workbook", "calc", "csv formula", "exact"),
    ("calc book Name General, .xlsx", "workbook", "calc", "xlsx general", "refused"),
    ("calc book Name General, .ods", "workbook", "calc", "ods general", "refused"),
    ("gnumeric book to .xlsx", "workbook", "gnumeric", "xlsx", "exact"),
    ("gnumeric book to .ods", "workbook", "gnumeric", "ods", "exact"),
    ("gnumeric book, all, .xlsx", "workbook", "gnumeric", "xlsx sorted filtered formula",
     "exact"),
    ("pandas book default", "workbook", "pandas", "xlsx", "refused"),
    ("pandas book keep_default_na off", "workbook", "pandas-na", "xlsx", "exact"),
]

# The clubs table's names are never written, so a spreadsheet that converts them (a club named
# 0711, a short name May 1, TRUE or NA) does no harm: every way, defaults included, ends exact.
CLUB_CASES = [
    ("clubs calc default", "new", "calc", CALC_DEFAULT, "exact"),
    ("clubs calc quoted field as text", "new", "calc", CALC_QUOTED_AS_TEXT, "exact"),
    ("clubs calc detect special numbers", "new", "calc", CALC_SPECIAL_NUMBERS, "exact"),
    ("clubs calc via .xlsx", "new", "calc-xlsx", CALC_QUOTED_AS_TEXT, "exact"),
    ("clubs gnumeric default", "new", "gnumeric", "", "exact"),
    ("clubs gnumeric via .xlsx", "new", "gnumeric-xlsx", "", "exact"),
    ("clubs pandas default", "new", "pandas", "", "exact"),
    ("clubs pandas as text", "new", "pandas-text", "", "exact"),
    ("clubs python csv", "new", "python-csv", "", "exact"),
]

CLUB_WORKBOOK_CASES = [
    ("clubs calc book to .xlsx", "workbook", "calc", "xlsx", "exact"),
    ("clubs calc book to .ods", "workbook", "calc", "ods", "exact"),
    ("clubs calc book to .csv", "workbook", "calc", "csv", "exact"),
    ("clubs calc book, all, .xlsx", "workbook", "calc", "xlsx sorted filtered formula",
     "exact"),
    ("clubs gnumeric book to .xlsx", "workbook", "gnumeric", "xlsx", "exact"),
    ("clubs gnumeric book to .ods", "workbook", "gnumeric", "ods", "exact"),
    ("clubs pandas book default", "workbook", "pandas", "xlsx", "exact"),
]


def forge_crc(record, crc):
    """The record with the four bytes at HIDDEN, which no column shows, set so that its
    CRC-32 is crc: CRC-32 is linear in its input's bits, so those bits are solved for."""
    def crc_with(bits):
        record[HIDDEN:HIDDEN + 4] = bits.to_bytes(4, "little")
        return zlib.crc32(bytes(record))

    base = crc_with(0)
    rows = [(crc_with(1 << bit) ^ base, 1 << bit) for bit in range(32)]
    want, bits = crc ^ base, 0
    for pivot in reversed(range(32)):
        found = next((r for r in rows if r[0] >> pivot & 1), None)
        if found is None:
            continue
        rows.remove(found)
        rows = [(e ^ found[0], c ^ found[1]) if e >> pivot & 1 else (e, c) for e, c in rows]
        if want >> pivot & 1:
            want ^= found[0]
            bits ^= found[1]
    crc_with(bits)
    assert zlib.crc32(bytes(record)) == crc


def set_name(record, name):
    data = name.encode("cp1252")
    record[NAME:NAME + 51] = data + bytes(51 - len(data))


def make_folder(make_sample_data, folder):
    subprocess.run([make_sample_data, folder, "40"], check=True, stdout=subprocess.DEVNULL)
    path = os.path.join(folder, "stadium.dat")
    data = bytearray(open(path, "rb").read())
    ground = data[GROUND * RECORD:(GROUND + 1) * RECORD]
    set_name(ground, GROUND_NAME)
    data[GROUND * RECORD:(GROUND + 1) * RECORD] = ground
    for index in (3,):
        record = data[index * RECORD:(index + 1) * RECORD]
        record[COVERED] = record[HEATING] = 0
        data[index * RECORD:(index + 1) * RECORD] = record
    cities_path = os.path.join(folder, "city.dat")
    cities = bytearray(open(cities_path, "rb").read())
    at = CITY * CITY_RECORD + 4
    cities[at:at + 26] = CITY_NAME.encode("cp1252") + bytes(26 - len(CITY_NAME))
    open(cities_path, "wb").write(cities)
    for index, name in NAMES.items():
        record = data[index * RECORD:(index + 1) * RECORD]
        set_name(record, name)
        data[index * RECORD:(index + 1) * RECORD] = record
    for index, crc in CRCS.items():
        record = data[index * RECORD:(index + 1) * RECORD]
        forge_crc(record, crc)
        data[index * RECORD:(index + 1) * RECORD] = record
    open(path, "wb").write(data)
    clubs_path = os.path.join(folder, "club.dat")
    clubs = bytearray(open(clubs_path, "rb").read())
    for index, (name, short_name) in CLUB_NAMES.items():
        at = index * CLUB_RECORD
        for offset, size, text in ((CLUB_NAME, 51, name), (CLUB_SHORT_NAME, 26, short_name)):
            encoded = text.encode("cp1252")
            clubs[at + offset:at + offset + size] = encoded + bytes(size - len(encoded))
    open(clubs_path, "wb").write(clubs)


class Table:
    """What a case needs of a table: its commands, its data file, its edits, and the number
    column a user sorts, filters and calculates by."""

    def __init__(self, export, import_, data_file, edits, ranked_by):
        self.export, self.import_, self.data_file, self.edits = export, import_, data_file, edits
        self.ranked_by = ranked_by

    def edits_of(self, header):
        return [edit for edit in self.edits if edit[1] in header]

    def for_version(self, version, cities):
        """The edits as a user makes them in the case's version of the table. A table of
        earlier versions is judged against the records as they are, where a City typed beside
        an unchanged CityId names two cities: there the user changes both."""
        if not version.startswith("old") or not any(e[1] == "City" for e in self.edits):
            return self
        city_id = int.from_bytes(cities[CITY * CITY_RECORD:CITY * CITY_RECORD + 4], "little",
                                 signed=True)
        both = [e for e in self.edits] + [(e[0], "CityId", city_id)
                                          for e in self.edits if e[1] == "City"]
        return Table(self.export, self.import_, self.data_file, both, self.ranked_by)


STADIUMS = Table("export", "import", "stadium.dat", EDITS, "Capacity")
STADIUM_BOOK = Table("export", "import", "stadium.dat", BOOK_EDITS, "Capacity")
CLUBS = Table("export-clubs", "import-clubs", "club.dat", CLUB_EDITS, "StadiumId")


def stadium_id(stadiums, index):
    return int.from_bytes(stadiums[index * RECORD:index * RECORD + 4], "little", signed=True)


def edited_clubs(data, stadiums, edits):
    """club.dat as the clubs' moves alone leave it: a name is the stadium's with that name."""
    data = bytearray(data)
    for index, column, value in edits:
        moved_to = value if column == "StadiumId" else stadium_id(stadiums, GROUND)
        at = index * CLUB_RECORD + CLUB_STADIUM_ID
        data[at:at + 4] = moved_to.to_bytes(4, "little", signed=True)
    return bytes(data)


def without_name(text):
    """The saved table with its Name column deleted, as a user deletes it in the spreadsheet
    before saving: no other cell changes."""
    rows = list(csv.reader(io.StringIO(text, newline="")))
    name = rows[0].index("Name")
    out = io.StringIO(newline="")
    csv.writer(out, lineterminator="\r\n").writerows(r[:name] + r[name + 1:] for r in rows)
    return out.getvalue()


def edited_bytes(data, cities, edits):
    """stadium.dat as the edits alone leave it: a city typed by name is the city's Id."""
    data = bytearray(data)
    for index, column, value in edits:
        at = index * RECORD
        if column == "Name":
            record = data[at:at + RECORD]
            set_name(record, value)
            data[at:at + RECORD] = record
        elif column in ("Covered", "Heating"):
            data[at + (COVERED if column == "Covered" else HEATING)] = FLAGS.get(value, value)
        elif column in ("City", "CityId"):
            city_id = cities[CITY * CITY_RECORD:CITY * CITY_RECORD + 4]
            data[at + CITY_ID:at + CITY_ID + 4] = city_id
        else:
            offset = CAPACITY if column == "Capacity" else SEATING
            data[at + offset:at + offset + 4] = value.to_bytes(4, "little", signed=True)
    return bytes(data)


def table_as(version, text):
    """The export as the case's version of it. Earlier exports wrote no byte-order mark, bare
    digits for Check, and quoted names only where they must be."""
    rows = list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline="")))
    if version.endswith("no Name"):
        name = rows[0].index("Name")
        rows = [row[:name] + row[name + 1:] for row in rows]
    if not version.startswith("old"):
        return as_exported(rows)
    # The Check of earlier versions: the record's CRC-32 alone, today's first half.
    for row in rows[1:]:
        row[-1] = row[-1][1:9]
    out = io.StringIO(newline="")
    csv.writer(out, lineterminator="\r\n").writerows(rows)
    return out.getvalue()


def as_exported(rows):
    """Rows written as today's export writes them: the mark, text columns quoted."""
    texts = ("Name", "City", "Nearby", "Heating", "Covered", "ShortName", "Stadium")
    quoted = {rows[0].index(name) for name in texts if name in rows[0]}
    lines = [",".join(rows[0])]
    for row in rows[1:]:
        lines.append(",".join('"' + field.replace('"', '""') + '"' if at in quoted else field
                              for at, field in enumerate(row)))
    return "\ufeff" + "\r\n".join(lines) + "\r\n"


def edit_rows(rows, table):
    header = rows[0]
    for index, column, value in table.edits_of(header):
        row = next(r for r in rows[1:] if r[0] == str(index))
        row[header.index(column)] = str(value)


def edited_text(text, table):
    """The table with the edits, written as it came: for the ways that cannot edit by
    themselves (ssconvert), the edits are made before the spreadsheet opens it."""
    rows = list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline="")))
    edit_rows(rows, table)
    if text.startswith("\ufeff"):
        return as_exported(rows)
    out = io.StringIO(newline="")
    csv.writer(out, lineterminator="\r\n").writerows(rows)
    return out.getvalue()


class Calc:
    """One LibreOffice for every Calc case, driven through UNO."""

    def __init__(self, work):
        import uno

        self.uno = uno
        pipe = "stadium_round_trips_%d" % os.getpid()
        profile = "file://" + os.path.join(work, "calc-profile")
        self.office = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--nologo", "--norestore",
             "-env:UserInstallation=" + profile, "--accept=pipe,name=%s;urp;" % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(600):
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.1)
        else:
            raise RuntimeError("LibreOffice did not start")
        self.desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def props(self, **values):
        from com.sun.star.beans import PropertyValue

        return tuple(PropertyValue(Name=k, Value=v) for k, v in values.items())

    def url(self, path):
        return self.uno.systemPathToFileUrl(os.path.abspath(path))

    def load(self, path, options):
        if path.endswith(".csv"):
            props = self.props(Hidden=True, FilterName="Text - txt - csv (StarCalc)",
                               FilterOptions=options)
        else:
            props = self.props(Hidden=True)
        return self.desktop.loadComponentFromURL(self.url(path), "_blank", 0, props)

    def round_trip(self, source, target, table, options="", save_options=None,
                   via_xlsx=False, rearranged=()):
        """Opens source, makes the table's edits, rearranges the sheet and saves as target's
        ending says: with save_options, or with the filter's own defaults when None."""
        document = self.load(source, options)
        sheet = document.Sheets.getByIndex(0)
        header = [sheet.getCellByPosition(c, 0).String for c in range(12)]
        # Typed as a user types: a number into a number cell; a name into a CSV's cell as
        # text, the user having opened the file as the case says, and into a workbook's cell
        # as the window takes it.
        typed = not source.endswith(".csv")
        # A cell's format decides what typing into it gives, so a format changed comes first.
        for step in (step for step in rearranged if step == "general"):
            self.rearrange(sheet, header, step, table.ranked_by)
        for index, column, value in table.edits_of(header):
            row = next(r for r in range(1, 100)
                       if sheet.getCellByPosition(0, r).String == str(index))
            cell = sheet.getCellByPosition(header.index(column), row)
            if isinstance(value, int):
                cell.setValue(value)
            elif typed:
                # The cell's input in the user's language goes where the window's typing goes:
                # the cell's number format decides whether it stays text. setFormula does not:
                # it parses the text as en-US input whatever the format, so that 0711, May 1,
                # 3/4 and TRUE become numbers in a Text cell, as typing them does not. (The
                # dispatcher's EnterString is the window's own way, but it makes the -nogui
                # office build an input line whose .ui file it lacks, and abort.)
                cell.FormulaLocal = value
            else:
                cell.setString(value)
        for step in (step for step in rearranged if step != "general"):
            self.rearrange(sheet, header, step, table.ranked_by)
        if via_xlsx:
            middle = target + ".xlsx"
            document.storeToURL(self.url(middle), self.props(FilterName=CALC_FILTERS[".xlsx"]))
            document.close(True)
            document = self.load(middle, "")
        ending = os.path.splitext(target)[1]
        props = {"FilterName": CALC_FILTERS[ending]}
        if save_options is not None:
            props["FilterOptions"] = save_options
        document.storeToURL(self.url(target), self.props(**props))
        document.close(True)

    def rearrange(self, sheet, header, step, ranked_by):
        """What users do to a sheet besides editing it, by the sheet's own commands: sort
        (descending, header kept), filter through the autofilter the export set (only the
        rows up to the column's median shown), hide rows by hand, add a column of formulas
        past the last one, or give the Name column the General format, as clearing its
        direct formatting does."""
        uno = self.uno
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        last_row, last_column = cursor.RangeAddress.EndRow, cursor.RangeAddress.EndColumn
        whole = sheet.getCellRangeByPosition(0, 0, last_column, last_row)
        column = header.index(ranked_by)
        if step == "sorted":
            field = uno.createUnoStruct("com.sun.star.table.TableSortField")
            field.Field, field.IsAscending = column, False
            descriptor = whole.createSortDescriptor()
            for prop in descriptor:
                if prop.Name == "SortFields":
                    prop.Value = uno.Any("[]com.sun.star.table.TableSortField", (field,))
                elif prop.Name == "ContainsHeader":
                    prop.Value = True
            uno.invoke(whole, "sort", (descriptor,))
        elif step == "filtered":
            values = sorted(sheet.getCellByPosition(column, r).Value
                            for r in range(1, last_row + 1))
            field = uno.createUnoStruct("com.sun.star.sheet.TableFilterField")
            field.Field, field.IsNumeric = column, True
            field.Operator = uno.Enum("com.sun.star.sheet.FilterOperator", "LESS_EQUAL")
            field.NumericValue = values[len(values) // 2]
            descriptor = whole.createFilterDescriptor(True)
            descriptor.ContainsHeader = True
            uno.invoke(descriptor, "setFilterFields",
                       (uno.Any("[]com.sun.star.sheet.TableFilterField", (field,)),))
            whole.filter(descriptor)
        elif step == "general":
            names = header.index("Name")
            sheet.getCellRangeByPosition(names, 1, names, last_row).NumberFormat = 0
        elif step == "hidden":
            for row in range(2, last_row + 1, 3):
                sheet.Rows.getByIndex(row).IsVisible = False
        elif step == "formula":
            letter = chr(ord("A") + column)
            sheet.getCellByPosition(last_column + 1, 0).setFormula("Double")
            for row in range(1, last_row + 1):
                sheet.getCellByPosition(last_column + 1, row).setFormula(
                    "=%s%d*2" % (letter, row + 1))
        else:
            raise ValueError(step)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.office.kill()


def gnumeric_book(calc, source, target, table, rearranged):
    """ssconvert cannot edit: Calc makes the edits and saves .xlsx, which ssconvert converts
    with its defaults, as a player does who keeps the table in Gnumeric afterwards."""
    middle = target + ".calc.xlsx"
    calc.round_trip(source, middle, table, rearranged=rearranged)
    subprocess.run(["ssconvert", middle, target], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def gnumeric(source, target, via_xlsx, table):
    open(source + ".in.csv", "w", encoding="utf-8", newline="").write(
        edited_text(open(source, encoding="utf-8", newline="").read(), table))
    steps = [source + ".in.csv", target + ".xlsx", target] if via_xlsx else [
        source + ".in.csv", target]
    for before, after in zip(steps, steps[1:]):
        subprocess.run(["ssconvert", before, after], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def pandas_round_trip(source, target, way, table):
    """read_csv (or read_excel, for a workbook) as it comes, with dtype=str, or as the manual
    page says: dtype=str and keep_default_na=False, so that no field is taken for a number or a
    missing value. A workbook's cells say themselves which are numbers: keep_default_na=False
    alone is its way. The frame is written back the same way it was read."""
    import pandas

    options = {"pandas-str": {"dtype": str},
               "pandas-text": {"dtype": str, "keep_default_na": False},
               "pandas-na": {"keep_default_na": False}}.get(way, {})
    book = not source.endswith(".csv")
    frame = (pandas.read_excel if book else pandas.read_csv)(source, **options)
    for index, column, value in table.edits_of(list(frame.columns)):
        row = frame.index[frame["Record"].astype(int) == index][0]
        frame.loc[row, column] = str(value) if "dtype" in options else value
    if book:
        frame.to_excel(target, index=False)
    else:
        frame.to_csv(target, index=False)


def python_csv(source, target, table):
    with open(source, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.reader(file))
    edit_rows(rows, table)
    with open(target, "w", encoding="utf-8", newline="") as file:
        csv.writer(file).writerows(rows)


def import_table(stadium_table, command, folder, table, dry_run):
    options = ["--dry-run"] if dry_run else ["--yes"]
    return subprocess.run([stadium_table, command, *options, folder, table],
                          capture_output=True, text=True)


def run_case(case, table_kind, tools, work, base):
    name, version, way, options, expected = case
    folder = os.path.join(work, name.replace(" ", "_").replace(",", "").replace("/", "_")
                          .replace(".", "").replace("+", "and"))
    shutil.copytree(base, folder)
    table_kind = table_kind.for_version(version, open(os.path.join(base, "city.dat"), "rb").read())
    data_path = os.path.join(folder, table_kind.data_file)
    before = open(data_path, "rb").read()
    exported = subprocess.run([tools["stadium_table"], table_kind.export, folder], check=True,
                              capture_output=True).stdout.decode("utf-8")
    table = table_as(version, exported)
    header = next(csv.reader(io.StringIO(table.lstrip("\ufeff"))))
    if version == "workbook":
        # The workbook has the CSV's columns; it is what the spreadsheet opens.
        source, target = folder + ".xlsx", folder + ".saved." + options.split()[0]
        subprocess.run([tools["stadium_table"], table_kind.export, "-o", source, folder],
                       check=True, capture_output=True)
    else:
        source, target = folder + ".csv", folder + ".saved.csv"
        with open(source, "w", encoding="utf-8", newline="") as file:
            file.write(table)
    if version.endswith("Name deleted"):
        header.remove("Name")
    edits = table_kind.edits_of(header)
    if table_kind is CLUBS:
        stadiums = open(os.path.join(folder, "stadium.dat"), "rb").read()
        expected_bytes = edited_clubs(before, stadiums, edits)
    else:
        cities = open(os.path.join(folder, "city.dat"), "rb").read()
        expected_bytes = edited_bytes(before, cities, edits)
    if version == "workbook":
        rearranged = options.split()[1:]
        if way == "calc":
            tools["calc"]().round_trip(source, target, table_kind, rearranged=rearranged)
        elif way == "gnumeric":
            gnumeric_book(tools["calc"](), source, target, table_kind, rearranged)
        else:
            pandas_round_trip(source, target, way, table_kind)
    elif way.startswith("calc"):
        save = CALC_SAVE.split(",")
        if way.startswith("calc-set-"):
            save[2] = way[len("calc-set-"):]
        tools["calc"]().round_trip(source, target, table_kind, options, ",".join(save),
                                   way == "calc-xlsx")
    elif way.startswith("gnumeric"):
        gnumeric(source, target, way == "gnumeric-xlsx", table_kind)
    elif way.startswith("pandas"):
        pandas_round_trip(source, target, way, table_kind)
    else:
        python_csv(source, target, table_kind)
    if version.endswith("Name deleted"):
        saved = open(target, encoding="utf-8", newline="").read()
        open(target, "w", encoding="utf-8", newline="").write(without_name(saved))

    # The tables made here stand for the export's own only while they are its bytes.
    problems = [] if version != "new" or table == exported else ["the export is not as made"]
    runs = [import_table(tools["stadium_table"], table_kind.import_, folder, target, dry_run)
            for dry_run in (True, False)]
    after_first = open(data_path, "rb").read()
    runs.append(import_table(tools["stadium_table"], table_kind.import_, folder, target, False))
    after_second = open(data_path, "rb").read()
    if after_first == expected_bytes and runs[1].returncode == 0:
        outcome = "exact"
        if runs[2].returncode != 0 or "already done" not in runs[2].stdout or \
                "0 records changed" not in runs[2].stdout or after_second != expected_bytes:
            problems.append("the second import is not 'already done': " +
                            runs[2].stdout + runs[2].stderr)
    elif after_first == before and all(r.returncode == 1 for r in runs) and \
            after_second == before:
        outcome = "refused"
    else:
        outcome = "WROTE WRONG DATA" if after_first != before else "neither exact nor refused"
    if outcome != expected:
        problems.append("ended %s, not %s:\n%s%s" % (outcome, expected, runs[1].stdout,
                                                    runs[1].stderr))
    reason = runs[1].stderr.strip().splitlines()
    return outcome, problems, reason[:3]


def main():
    stadium_table, make_sample_data = map(os.path.abspath, sys.argv[1:3])
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="round-trips-") as work:
        base = os.path.join(work, "base")
        make_folder(make_sample_data, base)
        calc = []

        def start_calc():
            if not calc:
                calc.append(Calc(work))
            return calc[0]

        tools = {"stadium_table": stadium_table, "calc": start_calc}
        failed = 0
        cases = [(case, STADIUMS) for case in CASES] + [(case, CLUBS) for case in CLUB_CASES]
        cases += [(case, STADIUM_BOOK) for case in WORKBOOK_CASES]
        cases += [(case, CLUBS) for case in CLUB_WORKBOOK_CASES]
        try:
            for case, table_kind in cases:
                outcome, problems, reason = run_case(case, table_kind, tools, work, base)
                mark = "ok  " if not problems else "FAIL"
                print("%s %-32s %s" % (mark, case[0], outcome))
                for line in reason if outcome == "refused" else []:
                    print("       " + line)
                for problem in problems:
                    print("       " + problem.replace("\n", "\n       "))
                failed += bool(problems)
        finally:
            if calc:
                calc[0].close()
    print("%d of %d round trips as expected (%.0f s)" % (len(cases) - failed, len(cases),
                                                          time.monotonic() - start))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
