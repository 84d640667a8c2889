#pragma once
// scid's import and export of a PGN file, run by its interpreter tkscid for the benchmarks
// that set our import and export beside it: the games, and the wall and processor time of
// both steps, timed inside the interpreter so that its start-up is left out.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace scidpeer {

inline const std::filesystem::path kScid = "/usr/games/tkscid";

// The scid script: imports the file named first into a new database at the second path,
// exports it to the third, and prints the games, the microseconds of both steps and the
// processor time of both steps in clock ticks. scid's import reads the file on a thread of its
// own that ends with the import, so the time is the whole process's (user and system time of
// /proc/self/stat, which keeps the time of ended threads), not the main thread's.
inline constexpr const char* kScidScript = R"tcl(proc cputicks {} {
    set f [open /proc/self/stat]
    set text [read $f]
    close $f
    set fields [split [string range $text [expr {[string last ")" $text] + 2}] end] " "]
    return [expr {[lindex $fields 11] + [lindex $fields 12]}]
}
set base [sc_base create [lindex $argv 1]]
set c0 [cputicks]
set t0 [clock microseconds]
sc_base import $base [lindex $argv 0]
set t1 [clock microseconds]
set c1 [cputicks]
set games [sc_base numGames $base]
sc_base switch $base
set c2 [cputicks]
set t2 [clock microseconds]
sc_base export filter PGN [lindex $argv 2] -append 0 -comments 1 -variations 1
set t3 [clock microseconds]
set c3 [cputicks]
puts "$games [expr {$t1 - $t0}] [expr {$t3 - $t2}] [expr {$c1 - $c0}] [expr {$c3 - $c2}]"
exit 0
)tcl";
// The unit of the processor times the script prints (USER_HZ): a hundredth of a second, coarse
// beside a step of about a tenth of a second, so the rounds' median is the figure to read.
inline constexpr double kScidCpuTicksPerSecond = 100;

// What scid's script reports: games, and the wall and processor seconds of both steps.
struct ScidFigures {
    int games = 0;
    double importSeconds = 0;
    double exportSeconds = 0;
    double importCpu = 0;
    double exportCpu = 0;
};

// Runs scid's import and export of the file; false when scid is missing or fails.
inline bool RunScidImportExport(const std::filesystem::path& folder,
                                const std::filesystem::path& pgn, ScidFigures& figures) {
    if (!std::filesystem::exists(kScid))
        return false;
    const std::filesystem::path script = folder / "import.tcl";
    std::ofstream(script) << kScidScript;
    const std::string command = kScid.string() + " '" + script.string() + "' '" + pgn.string() +
                                "' '" + (folder / "scidbase").string() + "' '" +
                                (folder / "scidout.pgn").string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return false;
    long long importMicros = 0;
    long long exportMicros = 0;
    long long importTicks = 0;
    long long exportTicks = 0;
    if (std::fscanf(pipe.get(), "%d %lld %lld %lld %lld", &figures.games, &importMicros,
                    &exportMicros, &importTicks, &exportTicks) != 5)
        return false;
    figures.importSeconds = static_cast<double>(importMicros) / 1e6;
    figures.exportSeconds = static_cast<double>(exportMicros) / 1e6;
    figures.importCpu = static_cast<double>(importTicks) / kScidCpuTicksPerSecond;
    figures.exportCpu = static_cast<double>(exportTicks) / kScidCpuTicksPerSecond;
    return true;
}

} // namespace scidpeer
