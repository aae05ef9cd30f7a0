// stadium-table: the stadiums of a data folder as CSV, and edits imported back.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/exception.h"
#include "datafiles/file_size_limit.h"
#include "datafiles/game_folder.h"
#include "datafiles/windows1252.h"
#include "table/club_table.h"
#include "table/history_commands.h"
#include "table/name_search.h"
#include "table/stadium_table.h"
#include "table/typing_distance.h"
#include "table_cli/command_line.h"
#include "table_cli/desktop_opener.h"
#include "table_cli/edit_folder.h"
#include "table_cli/menu_entries.h"
#include "table_cli/standard_streams.h"
#include "table_cli/terminal.h"

namespace {

constexpr auto kVersion = "stadium-table 1.3\n";

constexpr auto kCommands =
    "usage: stadium-table edit [--dry-run] [--yes] DATA_FOLDER\n"
    "           every stadium in your spreadsheet; what you save is written back\n"
    "       stadium-table edit-clubs [--dry-run] [--yes] DATA_FOLDER\n"
    "           every club and its stadium in your spreadsheet, the same way\n"
    "       stadium-table export [--find TEXT] [-o FILE] DATA_FOLDER\n"
    "           every stadium as CSV, or as a workbook (FILE.xlsx)\n"
    "       stadium-table import [--dry-run] [--yes] DATA_FOLDER TABLE\n"
    "           the table's edits written back (CSV, .xlsx or .ods)\n"
    "       stadium-table export-clubs [--find TEXT] [-o FILE] DATA_FOLDER\n"
    "           every club and its stadium as CSV, or as a workbook\n"
    "       stadium-table import-clubs [--dry-run] [--yes] DATA_FOLDER CLUBS\n"
    "           the clubs' moves written back\n"
    "       stadium-table find DATA_FOLDER TEXT\n"
    "           the stadiums whose name, or whose club's name, holds TEXT\n"
    "       stadium-table history DATA_FOLDER\n"
    "           every save, import and undo of ours to the folder, newest first\n"
    "       stadium-table undo [--dry-run] [--yes] DATA_FOLDER [N]\n"
    "           the newest of them (or the N-th) undone\n"
    "       stadium-table menu edit | edit-clubs | find | undo\n"
    "           what the menu entries run: asks for the data folder, then waits\n"
    "       stadium-table [COMMAND] --help | --version\n"
    "  -n, --dry-run   edit, import, undo: show the changes, write nothing\n"
    "  -y, --yes       edit, import, undo: write without asking (needed when no\n"
    "                  terminal can be asked)\n"
    "      --find TEXT export: only the rows that find lists for TEXT\n"
    "  -o, --output FILE\n"
    "                  export: write FILE, a workbook when it ends in .xlsx\n"
    "      --format csv|xlsx\n"
    "                  export: CSV or a workbook, whatever FILE is called\n"
    "  -h, --help      how to use the tool, or the command given\n"
    "      --version   the version\n";
const std::string kUsage = std::string(kCommands) + stadedit::kDataFolderUsage;

constexpr auto kEditUsage =
    "usage: stadium-table edit [--dry-run] [--yes] DATA_FOLDER\n"
    "Writes every stadium of DATA_FOLDER as a workbook into a folder of your own\n"
    "(never the game's) and opens it in the desktop's spreadsheet. Edit, save,\n"
    "close it and press Enter: what was saved (the workbook, or a copy saved as\n"
    ".ods or CSV beside it) is imported as import does, asking before it writes.\n"
    "  -n, --dry-run   show the changes, write nothing\n"
    "  -y, --yes       write without asking\n";

constexpr auto kEditClubsUsage =
    "usage: stadium-table edit-clubs [--dry-run] [--yes] DATA_FOLDER\n"
    "As edit, for the clubs: each club's StadiumId, or its Stadium by name, moves\n"
    "it to that stadium.\n"
    "  -n, --dry-run   show the changes, write nothing\n"
    "  -y, --yes       write without asking\n";

constexpr auto kMenuUsage =
    "usage: stadium-table menu edit | edit-clubs | find | undo\n"
    "What the Start-menu entries (and the desktop's menu entries) run, for a player\n"
    "who types no commands: asks for the data folder (Enter for the game's own),\n"
    "runs the command with its question before anything is written (find: asks for\n"
    "a text, lists, asks again), then waits for Enter before it ends.\n";

constexpr auto kExportUsage =
    "usage: stadium-table export [--find TEXT] [-o FILE] DATA_FOLDER\n"
    "Writes every stadium of DATA_FOLDER as a row, in file order: CSV to standard\n"
    "output, or FILE; a workbook when FILE ends in .xlsx, which every spreadsheet\n"
    "opens and saves without converting a name. The last column, Check, tells an\n"
    "import whether the record has changed since: keep it.\n"
    "      --find TEXT only the stadiums that find lists for TEXT\n"
    "  -o, --output FILE\n"
    "                  write FILE rather than standard output\n"
    "      --format csv|xlsx\n"
    "                  CSV or a workbook, whatever FILE is called\n";

constexpr auto kExportClubsUsage =
    "usage: stadium-table export-clubs [--find TEXT] [-o FILE] DATA_FOLDER\n"
    "Writes every club of DATA_FOLDER as a row, in file order, with the Id and\n"
    "name of the stadium it plays at: CSV, or a workbook as export writes. The last\n"
    "column, Check, tells an import whether the record has changed since: keep it.\n"
    "      --find TEXT only the clubs whose name, short name or stadium's name holds\n"
    "                  TEXT\n"
    "  -o, --output FILE\n"
    "                  write FILE rather than standard output\n"
    "      --format csv|xlsx\n"
    "                  CSV or a workbook, whatever FILE is called\n";

constexpr auto kFindUsage =
    "usage: stadium-table find DATA_FOLDER TEXT\n"
    "Lists each stadium whose name, or whose club's name or short name, holds TEXT:\n"
    "its record, Id, name, city, capacity and the clubs that play there. TEXT is\n"
    "compared as the editor's search compares names: title-cased (a lower-case\n"
    "letter that starts a word made upper-case), then with case and accents as they\n"
    "are.\n";

constexpr auto kImportUsage =
    "usage: stadium-table import [--dry-run] [--yes] DATA_FOLDER TABLE\n"
    "Writes each row's edits (the cells that differ from what the export wrote:\n"
    "Name, Capacity, Seating, CityId or City, NearbyId, Heating, Covered) into its\n"
    "record; every row is checked first, and one bad row means nothing is written.\n"
    "TABLE is CSV or a workbook (.xlsx, .ods), or - for standard input.\n"
    "  -n, --dry-run   show the changes, write nothing\n"
    "  -y, --yes       write without asking (needed when no terminal can be asked)\n";

constexpr auto kImportClubsUsage =
    "usage: stadium-table import-clubs [--dry-run] [--yes] DATA_FOLDER CLUBS\n"
    "Moves each club whose row's StadiumId (or Stadium, the stadium's name) differs\n"
    "from the export to that stadium: only the StadiumId of its record is written,\n"
    "never a name. Every row is checked first, and one bad row means nothing is\n"
    "written. CLUBS is CSV or a workbook, or - for standard input.\n"
    "  -n, --dry-run   show the changes, write nothing\n"
    "  -y, --yes       write without asking (needed when no terminal can be asked)\n";

constexpr auto kHistoryUsage =
    "usage: stadium-table history DATA_FOLDER\n"
    "Lists every save of the editor's window, import and undo that wrote to\n"
    "DATA_FOLDER, newest first and numbered for undo, each with its changes. The\n"
    "history is kept outside the data folder, in $XDG_STATE_HOME/stadedit\n"
    "(~/.local/state/stadedit), the newest 100 changes of a folder and 200 MB in\n"
    "all.\n";

constexpr auto kUndoUsage =
    "usage: stadium-table undo [--dry-run] [--yes] DATA_FOLDER [N]\n"
    "Puts back what the newest change of the history (or the N-th, as history\n"
    "numbers them) wrote, while its records still hold it: when any of them has\n"
    "changed since (the game, the editor, another import), nothing is undone and\n"
    "those records are named. An undo is a change of its own, which the next undo\n"
    "undoes.\n"
    "  -n, --dry-run   show the changes, write nothing\n"
    "  -y, --yes       write without asking (needed when no terminal can be asked)\n";

// Each command and its usage.
struct CommandUsage {
    std::string_view command;
    const char* usage;
};

constexpr std::array kCommandUsages = {
    CommandUsage{"edit", kEditUsage},
    CommandUsage{"edit-clubs", kEditClubsUsage},
    CommandUsage{"export", kExportUsage},
    CommandUsage{"import", kImportUsage},
    CommandUsage{"export-clubs", kExportClubsUsage},
    CommandUsage{"import-clubs", kImportClubsUsage},
    CommandUsage{"find", kFindUsage},
    CommandUsage{"history", kHistoryUsage},
    CommandUsage{"undo", kUndoUsage},
    CommandUsage{"menu", kMenuUsage},
};

const CommandUsage* CommandNamed(std::string_view word) {
    const auto found = std::find_if(kCommandUsages.begin(), kCommandUsages.end(),
                                    [&](const CommandUsage& known) { return known.command == word; });
    return found == kCommandUsages.end() ? nullptr : &*found;
}

// What to tell about `command`: its own usage, or the tool's for no command or an unknown one.
const char* UsageOf(const std::string& command) {
    const CommandUsage* known = CommandNamed(command);
    return known != nullptr ? known->usage : kUsage.c_str();
}

struct CommandLine {
    std::string command;
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    bool dryRun = false;
    bool yes = false;
    std::optional<std::string> find;
    std::optional<std::string> output;
    std::optional<std::string> format;
    std::string unknown;  // the first option that is none of these
    std::optional<std::string> meant;  // the option it is a letter or two from
    std::string withoutValue;  // the first option given without the value it needs
    std::string refused;  // why the parser refused the line otherwise ("--yes=maybe")
};

// Of `known`, the one a mistyped `word` meant: one letter or two from it ("--dry-runn",
// "exprot").
std::optional<std::string> Meant(std::string_view word, const std::vector<std::string>& known) {
    for (const std::string& candidate : known) {
        if (stadedit::TypingDistance(word, candidate) <= 2) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Read by CLI11, with the conventions of coreutils and git: options anywhere, --option=value,
// -oFILE, bundled short flags (-ny); "-" is standard input, an operand; after "--" all are
// operands. The usage texts are the program's own, so CLI11 prints none.
CommandLine Parse(const std::vector<std::string>& args) {
    CommandLine line;
    CLI::App app;
    app.set_help_flag();
    // On Windows CLI11 would take "/x" for an option: a folder's path may start so.
    app.allow_windows_style_options(false);
    // Unknown options are kept, to be told with what was meant, rather than refused by CLI11.
    app.allow_extras();
    app.add_flag("-h,--help", line.help);
    app.add_flag("--version", line.version);
    app.add_flag("-n,--dry-run", line.dryRun);
    app.add_flag("-y,--yes", line.yes);
    app.add_option("--find", line.find);
    app.add_option("-o,--output", line.output);
    app.add_option("--format", line.format);
    std::vector<std::string> words;
    app.add_option("words", words);
    // CLI11 takes a vector of arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& missing) {
        // "--find: 1 required TEXT missing": the option is named by its long name.
        const std::string said = missing.what();
        line.withoutValue = said.substr(0, said.find(':'));
        return line;
    } catch (const CLI::ParseError& refused) {
        line.refused = refused.what();
        return line;
    }
    for (const std::string& extra : app.remaining()) {
        if (extra != "--" && extra.size() > 1 && extra[0] == '-' && line.unknown.empty()) {
            line.unknown = extra;
        }
    }
    if (line.unknown.starts_with("--")) {
        std::vector<std::string> options;
        for (const CLI::Option* option : app.get_options()) {
            for (const std::string& name : option->get_lnames()) {
                options.push_back("--" + name);
            }
        }
        line.meant = Meant(line.unknown.substr(0, line.unknown.find('=')), options);
    }
    if (!words.empty()) {
        line.command = words.front();
        line.operands.assign(words.begin() + 1, words.end());
    }
    return line;
}

// A UTF-8 name as the file system takes it: as a plain string, Windows would read it in its
// ANSI code page.
std::filesystem::path Utf8Path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The terminal gives UTF-8; the game's paths are Windows-1252 text. A folder that is not
// there is named with where its text led, which for a drive letter is inside a Wine prefix.
std::string GameFolderOf(const std::string& typed) {
    const auto path = stadedit::Windows1252FromUtf8(typed);
    if (!path) {
        throw std::runtime_error(typed + ": has characters the game's paths cannot hold");
    }
    const std::string found = stadedit::PlatformPathOf(*path);
    std::error_code error;
    if (!std::filesystem::is_directory(Utf8Path(found), error)) {
        const bool drive = typed.size() >= 2 && typed[1] == ':';
        throw std::runtime_error(typed + ": no such folder (" +
                                 (drive ? stadedit::DriveOf(typed) : "looked for as " + found) +
                                 ")");
    }
    return *path;
}

// Where a data file that cannot be opened was looked for, or found: the first of them, in the
// order the folder opens them, that is not there or cannot be opened for writing (a read-only
// file, another owner's).
std::string WhereOpeningFailed(const std::string& folder) {
    for (const auto* name : {"stadium.dat", "city.dat", "club.dat"}) {
        const std::string path = stadedit::PlatformPathOf(folder + "\\" + name);
        std::error_code error;
        if (!std::filesystem::is_regular_file(Utf8Path(path), error)) {
            return name + std::string(" looked for as ") + path;
        }
        // No write permission bit at all is read-only for everyone, root included, as the
        // data files take it (see TRecordFile::Open).
        using std::filesystem::perms;
        const perms writable = perms::owner_write | perms::group_write | perms::others_write;
        if ((std::filesystem::status(Utf8Path(path), error).permissions() & writable) ==
            perms::none) {
            return name + std::string(" is read-only: ") + path;
        }
        if (!std::fstream(Utf8Path(path), std::ios::in | std::ios::out | std::ios::binary)) {
            return name + std::string(" at ") + path;
        }
    }
    return stadedit::PlatformPathOf(folder);
}

// A data file that cannot be opened is named with the path it was looked for at.
template <typename Table = stadedit::StadiumTable>
Table OpenTable(const std::string& typed) {
    const std::string folder = GameFolderOf(typed);
    try {
        return Table(folder);
    } catch (const stadedit::Exception& failure) {
        throw std::runtime_error(typed + ": " + failure.what() + " (" + WhereOpeningFailed(folder) +
                                 ")");
    }
}

// Said before anything is read: `what` (the table, the stadiums found) has nowhere to go.
void RefuseClosedOutput(const std::string& what) {
    if (stadedit::StandardOutputWasClosed()) {
        throw std::runtime_error(what + " could not be written: standard output is closed");
    }
}

// `write` writes to standard output, whose failures are told as `what` failing.
template <typename Write>
int WriteOut(const std::string& what, Write write) {
    const auto output = stadedit::OpenStandardOutput();
    std::ostream out(output.get());
    const int status = write(out);
    out.flush();
    if (output->error() == EPIPE) {
        return EXIT_FAILURE;  // a reader that stopped reading, as `head` does, wants no word
    }
    if (output->error() != 0) {
        throw std::runtime_error(
            what + " could not be written whole: " + std::string(std::strerror(output->error())));
    }
    return status;
}

// `write` writes the file `name`, which appears only once written whole: a failed export
// leaves an earlier file of the name as it was.
template <typename Write>
int WriteFile(const std::string& name, Write write) {
    const std::filesystem::path path = Utf8Path(name);
    std::filesystem::path partial = path;
    partial += ".partial";
    struct RemovedUnlessRenamed {
        const std::filesystem::path& path;
        bool renamed = false;
        ~RemovedUnlessRenamed() {
            std::error_code ignored;
            if (!renamed) {
                std::filesystem::remove(path, ignored);
            }
        }
    } written{partial};
    std::ofstream file(partial, std::ios::binary);
    if (!file) {
        throw std::runtime_error(name + ": " + std::strerror(errno));
    }
    const int status = write(file);
    file.close();
    if (!file) {
        throw std::runtime_error(name + ": could not be written whole");
    }
    std::filesystem::rename(partial, path);
    written.renamed = true;
    return status;
}

// The format asked for, or the one the output file's name ends in.
std::optional<stadedit::TableFormat> FormatOf(const CommandLine& line) {
    if (line.format) {
        if (*line.format == "csv") {
            return stadedit::TableFormat::kCsv;
        }
        if (*line.format == "xlsx") {
            return stadedit::TableFormat::kWorkbook;
        }
        return std::nullopt;
    }
    std::string extension = line.output ? Utf8Path(*line.output).extension().string() : "";
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".ods" || extension == ".xls") {
        throw std::runtime_error(*line.output +
                                 ": the export writes CSV or an .xlsx workbook; export to .xlsx, "
                                 "then save it as " + extension + " in the spreadsheet");
    }
    return extension == ".xlsx" ? stadedit::TableFormat::kWorkbook : stadedit::TableFormat::kCsv;
}

template <typename Table>
int Export(const CommandLine& line, stadedit::TableFormat format) {
    // The text is checked before anything is read, so that a search that can find nothing
    // says so at once.
    const auto only = line.find ? std::optional<stadedit::NameSearch>(*line.find) : std::nullopt;
    if (!line.output) {
        RefuseClosedOutput("the table");
    }
    auto table = OpenTable<Table>(line.operands[0]);
    table.PutRightStopped(std::cerr);
    const auto write = [&](std::ostream& out) {
        if (only) {
            table.Export(out, *only, format);
        } else {
            table.Export(out, format);
        }
        return EXIT_SUCCESS;
    };
    return line.output ? WriteFile(*line.output, write) : WriteOut("the table", write);
}

// Like grep, a find that finds nothing ends with status 1.
int Find(const CommandLine& line) {
    const stadedit::NameSearch text(line.operands[1]);
    RefuseClosedOutput("the stadiums found");
    auto table = OpenTable(line.operands[0]);
    table.PutRightStopped(std::cerr);
    return WriteOut("the stadiums found", [&](std::ostream& out) {
        if (table.Find(text, out) > 0) {
            return EXIT_SUCCESS;
        }
        std::cerr << "stadium-table: no stadium's name, nor the name of a club that plays "
                     "there, holds '"
                  << text.text() << "'\n";
        return EXIT_FAILURE;
    });
}

// Asked before writing: the terminal, or, with none, a refusal unless --yes was given.
stadedit::ImportOptions OptionsOf(const CommandLine& line) {
    const std::string what = line.command == "undo" ? "undo" : "import";
    stadedit::ImportOptions options;
    options.dryRun = line.dryRun;
    if (!line.yes && stadedit::IsInteractive()) {
        options.confirm = stadedit::AskYesNo;
    } else if (!line.yes) {
        options.confirm = [what](const std::string&) {
            std::cerr << "stadium-table: no terminal to ask before writing; run the " << what
                      << " with --yes to write\n";
            return false;
        };
    }
    return options;
}

// What an import or an undo writes is listed on standard output; the list is the user's
// record of it, so one whose list cannot be written whole writes nothing (see
// TableImport::write), and a report that fails after the writes is told on standard error,
// with what was written.
void RefuseClosedList() {
    if (stadedit::StandardOutputWasClosed()) {
        throw std::runtime_error(
            "the changes could not be listed: standard output is closed; nothing was written");
    }
    stadedit::TakeClosedPipesAsFailedWrites();
}

// `write` lists and writes, given standard output; `wrote` says whether it wrote.
template <typename Write, typename Wrote>
int WriteListed(Write write, Wrote wrote) {
    const auto output = stadedit::OpenStandardOutput();
    std::ostream out(output.get());
    const int status = write(out);
    out.flush();
    if (output->error() == 0) {
        return status;
    }
    const std::string cause = std::strerror(output->error());
    if (wrote()) {
        std::cerr << "stadium-table: every change was written, but standard output could not "
                     "take the report: "
                  << cause << "\n";
        return status;
    }
    throw std::runtime_error(status != 0
                                 ? "standard output: " + cause
                                 : "the list of changes could not be written whole: " + cause);
}

template <typename Table>
int Import(const CommandLine& line) {
    RefuseClosedList();
    auto table = OpenTable<Table>(line.operands[0]);
    const std::string& name = line.operands[1];
    std::ifstream file;
    if (name != "-") {
        file.open(Utf8Path(name), std::ios::binary);
        if (!file) {
            throw std::runtime_error(name + ": " + std::strerror(errno));
        }
    }
    const stadedit::ImportOptions options = OptionsOf(line);
    return WriteListed(
        [&](std::ostream& out) {
            return table.Import(name == "-" ? std::cin : file, options, out, std::cerr);
        },
        [&] { return table.wroteChanges(); });
}

// Waits for the user's Enter: false for q, or for the end of the input.
bool EnterPressed() {
    const auto line = stadedit::ReadLine();
    return line && *line != "q" && *line != "Q";
}

// The table as a workbook in the desktop's spreadsheet, then whatever it saved imported as
// `import` would, question and all. `noun` is what the rows are: "stadiums".
template <typename Table>
int Edit(const CommandLine& line, const std::string& noun) {
    RefuseClosedList();
    auto table = OpenTable<Table>(line.operands[0]);
    table.PutRightStopped(std::cerr);
    stadedit::EditFolder folder(noun);
    const std::filesystem::path& workbook = folder.workbook();
    const std::string shown = reinterpret_cast<const char*>(workbook.u8string().c_str());
    WriteFile(shown, [&](std::ostream& out) {
        table.Export(out, stadedit::TableFormat::kWorkbook);
        return EXIT_SUCCESS;
    });
    folder.keepExported();
    if (!stadedit::OpenWithDesktop(workbook)) {
        std::cerr << "stadium-table: no program here opens .xlsx workbooks; open " << shown
                  << " in a spreadsheet yourself\n";
    }
    std::cerr << "Edit the " << noun
              << ", save the workbook, close it, then press Enter here (q and Enter to stop "
                 "without writing)\n";
    const auto kept = [&] {
        std::cerr << "stadium-table: nothing was written; the workbook stays at " << shown
                  << "\n";
        return EXIT_FAILURE;
    };
    if (!EnterPressed()) {
        return kept();
    }
    const auto saved = folder.saved();
    if (!saved) {
        std::cout << "The workbook was not saved: nothing was written\n";
        folder.remove();
        return EXIT_SUCCESS;
    }
    std::ifstream in(*saved, std::ios::binary);
    if (!in) {
        throw std::runtime_error(saved->string() + ": " + std::strerror(errno));
    }
    const stadedit::ImportOptions options = OptionsOf(line);
    const int status = WriteListed(
        [&](std::ostream& out) { return table.Import(in, options, out, std::cerr); },
        [&] { return table.wroteChanges(); });
    if (status != EXIT_SUCCESS) {
        std::cerr << "stadium-table: the workbook stays at "
                  << reinterpret_cast<const char*>(saved->u8string().c_str())
                  << "; once it is right, import it with 'stadium-table "
                  << (line.command == "edit" ? "import" : "import-clubs") << "'\n";
        return status;
    }
    folder.remove();
    return status;
}

int History(const CommandLine& line) {
    RefuseClosedOutput("the history");
    auto history = OpenTable<stadedit::HistoryCommands>(line.operands[0]);
    return WriteOut("the history", [&](std::ostream& out) { return history.List(out, std::cerr); });
}

// N counts from 1, the newest, as history numbers the changes.
int Undo(const CommandLine& line) {
    std::size_t number = 1;
    if (line.operands.size() == 2) {
        const std::string& text = line.operands[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || number == 0) {
            std::cerr << "stadium-table: '" << text
                      << "' is no number of the history (1 is the newest)\n"
                      << kUndoUsage;
            return 2;
        }
    }
    RefuseClosedList();
    auto history = OpenTable<stadedit::HistoryCommands>(line.operands[0]);
    const stadedit::ImportOptions options = OptionsOf(line);
    return WriteListed(
        [&](std::ostream& out) { return history.Undo(number, options, out, std::cerr); },
        [&] { return history.wroteChanges(); });
}

int Menu(const CommandLine& line);

int Run(const CommandLine& line) {
    if (line.version) {
        std::cout << kVersion;
        return EXIT_SUCCESS;
    }
    if (line.help) {
        std::cout << UsageOf(line.command);
        return EXIT_SUCCESS;
    }
    if (!line.withoutValue.empty()) {
        std::cerr << "stadium-table: " << line.withoutValue
                  << (line.withoutValue == "--find" ? " needs the TEXT to find\n"
                      : line.withoutValue == "--format" ? " needs the FORMAT: csv or xlsx\n"
                                                       : " needs the FILE to write\n")
                  << UsageOf(line.command);
        return 2;
    }
    if (!line.refused.empty()) {
        std::cerr << "stadium-table: " << line.refused << "\n" << UsageOf(line.command);
        return 2;
    }
    if (!line.unknown.empty()) {
        std::cerr << "stadium-table: unknown option '" << line.unknown << "'"
                  << (line.meant ? "; did you mean '" + *line.meant + "'?" : "") << "\n"
                  << UsageOf(line.command);
        return 2;
    }
    const bool writes = line.dryRun || line.yes;
    const bool exports = line.find || line.output || line.format;
    if ((line.command == "export" || line.command == "export-clubs") &&
        line.operands.size() == 1 && !writes) {
        const auto format = FormatOf(line);
        if (!format) {
            std::cerr << "stadium-table: unknown format '" << *line.format
                      << "': csv or xlsx\n" << UsageOf(line.command);
            return 2;
        }
        return line.command == "export" ? Export<stadedit::StadiumTable>(line, *format)
                                        : Export<stadedit::ClubTable>(line, *format);
    }
    if (line.command == "menu" && line.operands.size() == 1 && !writes && !exports) {
        return Menu(line);
    }
    if (line.command == "edit" && line.operands.size() == 1 && !exports) {
        return Edit<stadedit::StadiumTable>(line, "stadiums");
    }
    if (line.command == "edit-clubs" && line.operands.size() == 1 && !exports) {
        return Edit<stadedit::ClubTable>(line, "clubs");
    }
    if (line.command == "import" && line.operands.size() == 2 && !exports) {
        return Import<stadedit::StadiumTable>(line);
    }
    if (line.command == "import-clubs" && line.operands.size() == 2 && !exports) {
        return Import<stadedit::ClubTable>(line);
    }
    if (line.command == "find" && line.operands.size() == 2 && !writes && !exports) {
        return Find(line);
    }
    if (line.command == "history" && line.operands.size() == 1 && !writes && !exports) {
        return History(line);
    }
    if (line.command == "undo" && (line.operands.size() == 1 || line.operands.size() == 2) &&
        !exports) {
        return Undo(line);
    }
    if (!line.command.empty() && CommandNamed(line.command) == nullptr) {
        std::vector<std::string> commands;
        for (const CommandUsage& known : kCommandUsages) {
            commands.emplace_back(known.command);
        }
        const auto meant = Meant(line.command, commands);
        std::cerr << "stadium-table: unknown command '" << line.command << "'"
                  << (meant ? "; did you mean '" + *meant + "'?" : "") << "\n";
    }
    std::cerr << UsageOf(line.command);
    return 2;
}

// A line typed in answer to `question`, or `otherwise` for an empty one or the input's end.
std::string Asked(const std::string& question, std::string_view otherwise = {}) {
    std::cerr << question << std::flush;
    const std::string answer = stadedit::ReadLine().value_or("");
    return answer.empty() ? std::string(otherwise) : answer;
}

// `command`'s run, with a failure told rather than ending the entry's window at once.
int RunInMenu(const CommandLine& command) {
    try {
        return Run(command);
    } catch (const std::exception& failure) {
        std::cerr << "stadium-table: " << failure.what() << "\n";
        return EXIT_FAILURE;
    }
}

// What the Start-menu entries (and a Linux desktop's menu entries, in a terminal) run, for a
// player who types no commands: the data folder asked for (Enter keeps the game's own), the
// entry's command run with its question before anything is written, and the window kept
// open until Enter, so that what it said can be read.
int Menu(const CommandLine& line) {
    const auto entry =
        std::find_if(std::begin(stadedit::kMenuEntries), std::end(stadedit::kMenuEntries),
                     [&](const stadedit::MenuEntry& e) { return e.command == line.operands[0]; });
    if (entry == std::end(stadedit::kMenuEntries)) {
        std::cerr << kMenuUsage;
        return 2;
    }
    std::cerr << entry->title << "\n\n";
    const std::string folder = Asked("Data folder (Enter for " +
                                         std::string(stadedit::kGameDataFolder) + "): ",
                                     stadedit::kGameDataFolder);
    int status = EXIT_SUCCESS;
    if (entry->command == "find") {
        for (std::string text; !(text = Asked("\nPart of a name to find (Enter to stop): ")).empty();) {
            CommandLine find;
            find.command = "find";
            find.operands = {folder, text};
            status = RunInMenu(find);
        }
    } else {
        CommandLine command;
        command.command = std::string(entry->command);
        command.operands = {folder};
        status = RunInMenu(command);
    }
    std::cout.flush();
    Asked("\nPress Enter to close this window");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    stadedit::ReserveStandardStreams();
    const std::vector<std::string> arguments = stadedit::StartCommandLine(argc, argv);
    stadedit::ReportFileSizeLimitAsDiskFull();
    std::ios::sync_with_stdio(false);
    stadedit::ShowTextAsItsReceiverShowsIt();
    try {
        return Run(Parse(arguments));
    } catch (const std::exception& failure) {
        std::cerr << "stadium-table: " << failure.what() << "\n";
        return EXIT_FAILURE;
    }
}
