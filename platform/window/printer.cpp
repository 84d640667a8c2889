#include "platform/window/printer.h"

#include "platform/window/gdi_qt.h"
#include "platform/window/guiapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

struct PrinterState {
    std::mutex lock;
    bool available = true;
    PrinterSelection selection;
};

PrinterState& Printers() {
    static PrinterState state;
    return state;
}

// Whether the margins leave a printable area on the sheet; negative margins never do.
bool HasPrintableArea(const PrinterSelection& selection) {
    const PrinterMargins& m = selection.margins;
    return m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0 &&
           selection.paperWidthInches > m.left + m.right &&
           selection.paperHeightInches > m.top + m.bottom;
}

bool IsPrinting(HDC dc) {
    return IsPrinterDC(dc) && dc->pdf != nullptr;
}

// The longest printout file name before its ".pdf", in bytes: well inside the 255 bytes a name
// may take.
constexpr std::size_t kPrintNameBytes = 200;

// The text without blanks at either end.
std::string TrimPrintName(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasPdfExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

std::string PrintHomeFolder() {
    return QDir::homePath().toStdString();
}

// A new, empty file in the folder of `path` (".<name>.<pid>-<n>" there, made with O_EXCL, so
// it never writes through a link or over another file, with the permissions of a new file),
// open for writing; its name goes into `temporary`. Null when the folder cannot take a file.
std::unique_ptr<QFile> OpenFileBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    int fd = -1;
    std::string name;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                          "-" + std::to_string(counter.fetch_add(1))))
                   .string();
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            return nullptr;
        }
    }
    if (fd < 0) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.c_str());
        return nullptr;
    }
    temporary = name;
    return file;
}

// Ends the page painter and the PDF writer, which writes the rest of the PDF into its file.
void FinishPdf(HDC dc) {
    if (dc->pagePainter && dc->pagePainter->isActive()) {
        dc->pagePainter->end();
    }
    dc->pagePainter.reset();
    dc->pdf.reset();
}

// Writes the file's bytes to the disk and closes it; false when a byte did not get there.
bool SyncAndClose(QFile& file) {
    const bool flushed =
        file.flush() && ::fsync(file.handle()) == 0 && file.error() == QFileDevice::NoError;
    file.close();
    return flushed;
}

// Gives the new file the name of `path` in one step, with the permissions of the file it
// replaces.
bool MoveOver(const std::string& temporary, const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::chmod(temporary.c_str(), old.st_mode & 07777) != 0) {
        return false;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

// The context has no open document any more.
void ForgetDocument(HDC dc) {
    dc->jobFile.reset();
    dc->jobTemporary.clear();
    dc->jobPath.clear();
    dc->jobTitle.clear();
    dc->pagesStarted = 0;
}

// How often the window's thread looks for jobs whose sending ended.
constexpr UINT kJobPollMs = 100;

// A job being sent by its worker thread.
struct SentJob {
    std::string printer;
    std::string title;
    std::atomic<bool> done{false};
    PrintJobOutcome outcome;
};

struct JobState {
    std::mutex lock;
    std::vector<std::shared_ptr<SentJob>> jobs; // touched on the window's thread only
    UINT_PTR timer = 0;
    PrintJobListener* listener = nullptr;
};

JobState& Jobs() {
    static JobState state;
    return state;
}

// On the window's thread: tells the listener of the jobs that failed and forgets every job
// whose sending ended; the timer stops with the last.
void PollSentJobs(HWND, UINT, UINT_PTR, DWORD) {
    JobState& state = Jobs();
    std::vector<std::shared_ptr<SentJob>> ended;
    std::erase_if(state.jobs, [&](const std::shared_ptr<SentJob>& job) {
        if (!job->done.load())
            return false;
        ended.push_back(job);
        return true;
    });
    if (state.jobs.empty() && state.timer != 0) {
        KillTimer(nullptr, state.timer);
        state.timer = 0;
    }
    PrintJobListener* listener = nullptr;
    {
        std::lock_guard guard(state.lock);
        listener = state.listener;
    }
    for (const std::shared_ptr<SentJob>& job : ended)
        if (job->outcome.failure != PrintJobFailure::None && listener != nullptr)
            listener->OnPrintJobFailed(job->printer, job->title, job->outcome.failure,
                                       job->outcome.detail);
}

// Sends the file on a worker thread, which removes it afterwards; the window's thread hears
// of the end through PollSentJobs.
void StartSending(const std::string& printer, const std::string& file, const std::string& title,
                  const PrinterJobOptions& options) {
    auto job = std::make_shared<SentJob>();
    job->printer = printer;
    job->title = title;
    JobState& state = Jobs();
    state.jobs.push_back(job);
    if (state.timer == 0)
        state.timer = SetTimer(nullptr, 0, kJobPollMs, PollSentJobs);
    std::thread([job, file, options] {
        job->outcome = SendPdfToPrinter(job->printer, file, job->title, options);
        ::unlink(file.c_str());
        job->done.store(true);
    }).detach();
}

} // namespace

std::string DefaultPrintFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents).toStdString();
    return PrintHomeFolder();
}

std::string PrintFileName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        const char safe = c == '/' ? '-' : (byte < 0x20 || byte == 0x7F ? ' ' : c);
        // Blanks in a row, also those of control characters, become one.
        if (!(safe == ' ' && !name.empty() && name.back() == ' '))
            name += safe;
    }
    name = TrimPrintName(name);
    // A leading dot would hide the file (or make "." and "..").
    name = TrimPrintName(name.substr(std::min(name.find_first_not_of('.'), name.size())));
    if (name.size() > kPrintNameBytes) {
        std::size_t cut = kPrintNameBytes;
        // Never inside a UTF-8 sequence: back to the first byte of the character cut.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = TrimPrintName(name.substr(0, cut));
    }
    if (name.empty())
        name = "Printout";
    return HasPdfExtension(name) ? name : name + ".pdf";
}

std::string PrintOutputPath(const PrinterSelection& selection, const std::string& title) {
    namespace fs = std::filesystem;
    const std::string& chosen = selection.outputPath;
    if (chosen.empty())
        return (fs::path(DefaultPrintFolder()) / PrintFileName(title)).string();
    fs::path path(chosen);
    if (chosen == "~")
        path = PrintHomeFolder() + "/";
    else if (chosen.rfind("~/", 0) == 0)
        path = fs::path(PrintHomeFolder()) / chosen.substr(2);
    else if (path.is_relative())
        path = fs::path(DefaultPrintFolder()) / path;
    std::error_code error;
    if (!path.has_filename() || fs::is_directory(path, error))
        return (path / PrintFileName(title)).string();
    return path.string();
}

bool GetDefaultPrinter(PrinterSelection* selection) {
    {
        std::lock_guard guard(Printers().lock);
        if (!Printers().available) {
            return false;
        }
    }
    if (selection != nullptr) {
        EnsureGuiApplication();
        *selection = PrinterSelection{};
        selection->name = "PDF";
    }
    return true;
}

void SetPrintJobListener(PrintJobListener* listener) {
    std::lock_guard guard(Jobs().lock);
    Jobs().listener = listener;
}

void SetPrintingAvailable(bool available) {
    std::lock_guard guard(Printers().lock);
    Printers().available = available;
}

PrinterSelection GetPrinterSelection() {
    std::lock_guard guard(Printers().lock);
    return Printers().selection;
}

void SetPrinterSelection(const PrinterSelection& selection) {
    std::lock_guard guard(Printers().lock);
    Printers().selection = selection;
}

HDC CreatePrinterDC(const PrinterSelection& selection) {
    {
        std::lock_guard guard(Printers().lock);
        if (!Printers().available) {
            return nullptr;
        }
    }
    if (selection.name.empty() || selection.dpi <= 0 || !HasPrintableArea(selection)) {
        return nullptr;
    }
    return NewPrinterContext(selection);
}

int StartDoc(HDC dc, const DOCINFO* info) {
    if (!IsPrinterDC(dc) || IsPrinting(dc)) {
        return SP_ERROR;
    }
    EnsureGuiApplication();
    const std::string title =
        info != nullptr && info->lpszDocName != nullptr ? info->lpszDocName : std::string();
    PrinterSelection selection;
    selection.outputPath = dc->outputPath;
    // A document for a system printer is written into the temporary folder, then sent.
    const bool toPrinter =
        !dc->systemPrinter.empty() && (info == nullptr || info->lpszOutput == nullptr);
    const std::string path =
        toPrinter ? (std::filesystem::temp_directory_path() / "printout.pdf").string()
        : info != nullptr && info->lpszOutput != nullptr ? std::string(info->lpszOutput)
                                                         : PrintOutputPath(selection, title);
    std::string temporary;
    std::unique_ptr<QFile> file = path.empty() ? nullptr : OpenFileBeside(path, temporary);
    if (!file) {
        return SP_ERROR;
    }
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(dc->dpi);
    const QPageSize size(QSizeF(dc->paperWidthInches, dc->paperHeightInches), QPageSize::Inch);
    const PrinterMargins& m = dc->margins;
    writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                      QMarginsF(m.left, m.top, m.right, m.bottom),
                                      QPageLayout::Inch));
    writer->setTitle(QString::fromStdString(title));
    dc->jobFile = std::move(file);
    dc->jobTemporary = temporary;
    dc->pdf = std::move(writer);
    dc->jobPath = toPrinter ? std::string() : path;
    dc->jobTitle = title;
    dc->pagesStarted = 0;
    return 1;
}

int StartPage(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    if (dc->pagesStarted == 0) {
        dc->pagePainter = std::make_unique<QPainter>();
        if (!dc->pagePainter->begin(dc->pdf.get())) {
            return SP_ERROR;
        }
    } else if (!dc->pdf->newPage()) {
        return SP_ERROR;
    }
    ++dc->pagesStarted;
    return 1;
}

int EndPage(HDC dc) {
    if (!IsPrinting(dc) || dc->pagesStarted == 0) {
        return SP_ERROR;
    }
    return 1;
}

int EndDoc(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    FinishPdf(dc);
    const bool toPrinter = dc->jobPath.empty();
    const bool written =
        SyncAndClose(*dc->jobFile) && (toPrinter || MoveOver(dc->jobTemporary, dc->jobPath));
    if (!written) {
        ::unlink(dc->jobTemporary.c_str());
    } else if (toPrinter) {
        StartSending(dc->systemPrinter, dc->jobTemporary, dc->jobTitle, dc->jobOptions);
    }
    ForgetDocument(dc);
    return written ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
    if (!IsPrinting(dc)) {
        return SP_ERROR;
    }
    DiscardPrinterDocument(dc);
    return 1;
}

void DiscardPrinterDocument(HDC dc) {
    if (!IsPrinting(dc)) {
        return;
    }
    FinishPdf(dc);
    dc->jobFile->close();
    ::unlink(dc->jobTemporary.c_str());
    ForgetDocument(dc);
}

} // namespace plat
