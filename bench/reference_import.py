#!/usr/bin/env python3
# The import of a Record,Id,Capacity[,Check] table as a short script does it, with struct and
# csv: the yardstick the table tool's import is measured against (see README.md). It checks
# what a careful script would (the record is there, its Id matches, the value is an integer)
# and writes every changed record back. Usage: reference_import.py DATA_FOLDER TABLE.csv
import csv
import struct
import sys

RECORD = 78
ID = struct.Struct("<i")
CAPACITY = struct.Struct("<i")
CAPACITY_AT = 60

folder, table = sys.argv[1], sys.argv[2]
with open(folder + "/stadium.dat", "r+b") as stadiums:
    data = bytearray(stadiums.read())
    count = len(data) // RECORD
    changed = 0
    with open(table, newline="", encoding="utf-8-sig") as rows:
        for row in csv.DictReader(rows):
            index = int(row["Record"])
            if not 0 <= index < count:
                sys.exit(f"record {index} is not in stadium.dat")
            at = index * RECORD
            if ID.unpack_from(data, at)[0] != int(row["Id"]):
                sys.exit(f"record {index} has another Id")
            capacity = int(row["Capacity"])
            if CAPACITY.unpack_from(data, at + CAPACITY_AT)[0] != capacity:
                CAPACITY.pack_into(data, at + CAPACITY_AT, capacity)
                changed += 1
    stadiums.seek(0)
    stadiums.write(data)
print(f"{changed} records changed")
