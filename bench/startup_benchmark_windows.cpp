// Times the Windows editor's start-up, from its process made to its main window drawn, against
// an empty window's under the same Wine: the two programs beside this one, started in pairs,
// the order within a pair alternating so that neither always runs on the caches the other
// warmed. Wine's price of a process and of a window differs between machines and versions;
// the ratio within a pair carries. See bench/README.md for how it is run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs a program of this folder to its end; its time in seconds, or a negative one when it
// could not be started or failed.
double TimedRun(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status == 0 ? static_cast<double>(end.QuadPart - start.QuadPart) /
                             static_cast<double>(frequency.QuadPart)
                       : -1;
}

struct Spread {
    double median;
    double lowest;
    double highest;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

std::wstring Beside(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int pairs = argc > 1 ? _wtoi(argv[1]) : 21;
    if (pairs < 1) {
        std::fprintf(stderr, "usage: startup_benchmark_windows [PAIRS]\n");
        return 2;
    }
    const std::wstring editor = Beside(L"startup_editor_windows.exe");
    const std::wstring empty = Beside(L"startup_empty_windows.exe");
    // Not timed: the first start of each reads its DLLs from the disk and has Wine set up what
    // it keeps for later processes; a player's second start would not pay that either.
    if (TimedRun(editor) < 0 || TimedRun(empty) < 0) {
        std::fprintf(stderr,
                     "cannot run startup_editor_windows.exe or startup_empty_windows.exe\n");
        return 1;
    }
    std::vector<double> editorTimes;
    std::vector<double> emptyTimes;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double editorTime = 0;
        double emptyTime = 0;
        if (pair % 2 == 0) {
            editorTime = TimedRun(editor);
            emptyTime = TimedRun(empty);
        } else {
            emptyTime = TimedRun(empty);
            editorTime = TimedRun(editor);
        }
        if (editorTime < 0 || emptyTime < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        editorTimes.push_back(editorTime);
        emptyTimes.push_back(emptyTime);
        ratios.push_back(editorTime / emptyTime);
    }
    const Spread editorSpread = SpreadOf(editorTimes);
    const Spread emptySpread = SpreadOf(emptyTimes);
    const Spread ratio = SpreadOf(ratios);
    std::printf("start-up to the window drawn, %d pairs: median (lowest-highest)\n", pairs);
    std::printf("- the editor's window: %.3f s (%.3f-%.3f)\n", editorSpread.median,
                editorSpread.lowest, editorSpread.highest);
    std::printf("- the empty window: %.3f s (%.3f-%.3f)\n", emptySpread.median, emptySpread.lowest,
                emptySpread.highest);
    std::printf("- the editor's over the empty window's, in pairs: %.2f (%.2f-%.2f) times\n",
                ratio.median, ratio.lowest, ratio.highest);
    return 0;
}
