#pragma once
// A print service of the test's own: CUPS's scheduler (cupsd of cups-daemon) run from a
// scratch folder on a free loopback port, with its own configuration, spool and logs, and
// queues whose device is a small backend that keeps every job it gets: the document as
// "job-<n>.pdf" and the backend's arguments (job number, user, title, copies, options) as
// "job-<n>.args" in the jobs folder. Each queue's driver is a PPD file that passes PDF through
// and offers A4 and Letter (and two-sided printing when asked). Shared by the printing tests
// of the platform, the program and the desktop suite. The scheduler dies with the test
// process. Stall makes it a service that takes every connection and never answers.
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace print_testing {

// A job the backend kept.
struct KeptJob {
    std::filesystem::path document;
    std::vector<std::string> arguments; // job number, user, title, copies, options, file
    // The option of the options argument ("media=A4 sides=one-sided ..."); empty when absent.
    std::string Option(const std::string& name) const {
        if (arguments.size() < 5)
            return std::string();
        std::istringstream words(arguments[4]);
        std::string word;
        while (words >> word)
            if (word.rfind(name + "=", 0) == 0)
                return word.substr(name.size() + 1);
        return std::string();
    }
    // Whether the options argument holds the word alone ("landscape").
    bool HasWord(const std::string& name) const {
        if (arguments.size() < 5)
            return false;
        std::istringstream words(arguments[4]);
        std::string word;
        while (words >> word)
            if (word == name)
                return true;
        return false;
    }
};

class PrivatePrintService {
public:
    static constexpr const char* kPackages = "cups-daemon and cups-client";
    // How often the scheduler is started on a new port when another server took the last.
    static constexpr int kStartAttempts = 5;

    PrivatePrintService() : folder_("print_service_") {
        if (folder_.path.empty())
            return;
        for (const char* sub :
             {"etc", "spool", "cache", "state", "log", "run", "jobs", "bin/backend", "bin/daemon"})
            std::filesystem::create_directories(folder_.path / sub);
        WriteBackend();
        std::error_code ignored;
        std::filesystem::create_symlink("/usr/lib/cups/daemon/cups-exec",
                                        folder_.path / "bin/daemon/cups-exec", ignored);
        // A free port may be taken by another test's server before the scheduler binds it:
        // then it starts again on another.
        for (int attempt = 0; attempt < kStartAttempts && !running_; ++attempt) {
            port_ = FreePort();
            WriteConfiguration();
            Start();
        }
    }
    // The scheduler is killed: its polite end may wait on jobs and connections, and nothing
    // of its scratch folder is kept.
    ~PrivatePrintService() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PrivatePrintService(const PrivatePrintService&) = delete;
    PrivatePrintService& operator=(const PrivatePrintService&) = delete;

    // Whether the scheduler runs and answers; false with a reason in Failure() otherwise.
    bool Running() const { return running_; }
    const std::string& Failure() const { return failure_; }
    // The value CUPS_SERVER takes for clients of this service.
    std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
    // The folder of the kept jobs.
    std::filesystem::path Jobs() const { return folder_.path / "jobs"; }

    // Adds a queue that keeps its jobs, accepting them; with `duplex` its driver offers
    // two-sided printing; `papers` "A4,Letter" or one of them. False when lpadmin fails.
    bool AddQueue(const std::string& name, bool duplex, const std::string& papers = "A4,Letter",
                  bool makeDefault = false) {
        const std::filesystem::path ppd = folder_.path / (name + ".ppd");
        std::ofstream(ppd) << Ppd(name, duplex, papers);
        std::vector<std::string> command = {
            "lpadmin", "-h",        Server(), "-p", name, "-E", "-v", "keep:" + Jobs().string(),
            "-P",      ppd.string()};
        if (!Run(command))
            return false;
        return !makeDefault || Run({"lpadmin", "-h", Server(), "-d", name});
    }
    // Makes the queue refuse new jobs (cupsreject), or removes it (lpadmin -x).
    bool RejectJobs(const std::string& name) { return Run({"cupsreject", "-h", Server(), name}); }
    bool RemoveQueue(const std::string& name) {
        return Run({"lpadmin", "-h", Server(), "-x", name});
    }

    // Stops the scheduler (SIGSTOP) as a hung service is: the system still completes the
    // connections to its port, but no question gets an answer.
    bool Stall() { return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }

    // Waits (at most `ceiling`) until the job numbered `number` is kept.
    std::optional<KeptJob> WaitForJob(int number, std::chrono::seconds ceiling) const {
        const std::filesystem::path document = Jobs() / ("job-" + std::to_string(number) + ".pdf");
        const std::filesystem::path arguments =
            Jobs() / ("job-" + std::to_string(number) + ".args");
        const auto end = std::chrono::steady_clock::now() + ceiling;
        while (std::chrono::steady_clock::now() < end) {
            if (std::filesystem::exists(document) && std::filesystem::exists(arguments)) {
                KeptJob job;
                job.document = document;
                std::ifstream in(arguments);
                for (std::string line; std::getline(in, line);)
                    job.arguments.push_back(line);
                return job;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

private:
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    void WriteConfiguration() const {
        const std::string root = folder_.path.string();
        std::ofstream(folder_.path / "etc/cupsd.conf")
            << "Listen 127.0.0.1:" << port_ << "\n"
            << "Browsing Off\nDefaultAuthType None\nWebInterface No\nLogLevel info\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(folder_.path / "etc/cups-files.conf")
            << "ServerRoot " << root << "/etc\nServerBin " << root << "/bin\n"
            << "DataDir /usr/share/cups\nRequestRoot " << root << "/spool\n"
            << "CacheDir " << root << "/cache\nStateDir " << root << "/state\n"
            << "TempDir " << root << "/spool\nAccessLog " << root << "/log/access_log\n"
            << "ErrorLog " << root << "/log/error_log\nPageLog " << root << "/log/page_log\n"
            << "Printcap " << root << "/run/printcap\nFileDevice No\n";
    }

    void WriteBackend() const {
        const std::filesystem::path backend = folder_.path / "bin/backend/keep";
        std::ofstream(backend)
            << "#!/bin/sh\n"
            << "# Keeps each job's document and arguments in the folder of the device URI.\n"
            << "[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Job keeper\"'; exit 0; }\n"
            << "folder=${DEVICE_URI#keep:}\n"
            << "printf '%s\\n' \"$@\" > \"$folder/job-$1.args.part\"\n"
            << "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$folder/job-$1.pdf.part\"\n"
            << "mv \"$folder/job-$1.pdf.part\" \"$folder/job-$1.pdf\"\n"
            << "mv \"$folder/job-$1.args.part\" \"$folder/job-$1.args\"\n";
        // Mode 0700: the scheduler runs such a backend as its own user.
        std::filesystem::permissions(backend, std::filesystem::perms::owner_all);
    }

    static std::string Ppd(const std::string& name, bool duplex, const std::string& papers) {
        const bool a4 = papers.find("A4") != std::string::npos;
        const bool letter = papers.find("Letter") != std::string::npos;
        const char* first = a4 ? "A4" : "Letter";
        std::ostringstream ppd;
        ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            << "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
            << "*PCFileName: \"KEEPER.PPD\"\n*Manufacturer: \"Ardenix\"\n"
            << "*Product: \"(" << name << ")\"\n*ModelName: \"" << name << "\"\n"
            << "*ShortNickName: \"" << name << "\"\n*NickName: \"" << name << "\"\n"
            << "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
            << "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
            << "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
            << "*cupsFilter: \"application/pdf 0 -\"\n";
        for (const char* option : {"PageSize", "PageRegion"}) {
            ppd << "*OpenUI *" << option << ": PickOne\n*OrderDependency: 10 AnySetup *" << option
                << "\n*Default" << option << ": " << first << "\n";
            if (a4)
                ppd << "*" << option << " A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n";
            if (letter)
                ppd << "*" << option
                    << " Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n";
            ppd << "*CloseUI: *" << option << "\n";
        }
        ppd << "*DefaultImageableArea: " << first << "\n*DefaultPaperDimension: " << first << "\n";
        if (a4)
            ppd << "*ImageableArea A4/A4: \"18 18 577 824\"\n*PaperDimension A4/A4: \"595 842\"\n";
        if (letter)
            ppd << "*ImageableArea Letter/US Letter: \"18 18 594 774\"\n"
                << "*PaperDimension Letter/US Letter: \"612 792\"\n";
        if (duplex)
            ppd << "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup "
                   "*Duplex\n*DefaultDuplex: None\n*Duplex None/Off: \"<</Duplex false>>"
                   "setpagedevice\"\n*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble "
                   "false>>setpagedevice\"\n*Duplex DuplexTumble/Short Edge: \"<</Duplex "
                   "true/Tumble true>>setpagedevice\"\n*CloseUI: *Duplex\n";
        return ppd.str();
    }

    // Runs a command of the CUPS tools; true when it exits with 0. Its output goes to the log.
    bool Run(const std::vector<std::string>& command) const {
        const pid_t pid = Spawn(command, folder_.path / "log/commands.log");
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    static pid_t Spawn(const std::vector<std::string>& command, const std::filesystem::path& log) {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char*> arguments;
        for (const std::string& word : command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }

    void Start() {
        if (::access("/usr/sbin/cupsd", X_OK) != 0) {
            failure_ = std::string("cupsd is missing: install ") + kPackages;
            return;
        }
        const std::string root = folder_.path.string();
        pid_ = Spawn({"/usr/sbin/cupsd", "-f", "-c", root + "/etc/cupsd.conf", "-s",
                      root + "/etc/cups-files.conf"},
                     folder_.path / "log/cupsd.log");
        // The scheduler answers once its own socket listens on the port (another server on it
        // is not ours); a start takes a fraction of a second.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            if (Listening() && ListensItself()) {
                running_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        failure_ = "the private print service did not start (" + root + "/log): is " +
                   std::string(kPackages) + " installed?";
    }

    // Whether a socket of the scheduler's listens on the port: the system's table of TCP
    // sockets (/proc/net/tcp) names the listening one's inode, which one of the scheduler's
    // descriptors must be.
    bool ListensItself() const {
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line); // the heading
        std::vector<std::string> inodes;
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, user, timeout,
                inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >>
                timeout >> inode;
            const std::size_t colon = local.find(':');
            if (state == "0A" && colon != std::string::npos &&
                std::stoi(local.substr(colon + 1), nullptr, 16) == port_)
                inodes.push_back("socket:[" + inode + "]");
        }
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path("/proc") / std::to_string(pid_) / "fd", error)) {
            const std::filesystem::path target = std::filesystem::read_symlink(entry, error);
            if (!error && std::find(inodes.begin(), inodes.end(), target.string()) != inodes.end())
                return true;
        }
        return false;
    }

    bool Listening() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        const bool connected =
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    ScratchFolder folder_;
    int port_ = 0;
    pid_t pid_ = 0;
    bool running_ = false;
    std::string failure_;
};

} // namespace print_testing
