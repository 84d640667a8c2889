// The list operations that hand the selected games on: the print preview, a mail of them as a
// native database, and an export as PGN, HTML, RTF or plain text.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/importtitles.h"
#include "app/dbservices/rzmapi.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/textfileparams.h"
#include "app/textexport/filetxt.h"
#include "app/textexport/htmlfiletxt.h"
#include "app/textexport/rtffiletxt.h"
#include "framework/base/international.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::int32_t kMsgCopyingGames = 488;
constexpr std::int32_t kMsgMailSize = 1649;
constexpr std::int32_t kMsgMailAnyway = 1650;
constexpr std::int32_t kMsgGamesFrom = 1651;
constexpr std::int32_t kMsgNothingExported = 50340;
constexpr std::int32_t kMsgExportingGames = 50342;
// Exports of at least this many games run as an operation with a progress display and can be
// cancelled; smaller ones end within a blink, as one step.
constexpr std::int32_t kExportProgressGames = 1000;
// The category a mailed database is marked with in its description.
constexpr int kMailCategory = 27;

// Reports an exception of a selection operation as the runtime error of its number.
void ReportFailure(std::int32_t number, const std::exception* failure, bool memory) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return;
    if (memory)
        feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, number);
    else
        feedback->ReportRuntimeError(number, SString(failure ? failure->what() : ""));
}

// Runs the operation and reports what it throws as the runtime error of the number; the
// operation's answer, or false after an exception.
template <typename Operation> bool Guarded(std::int32_t number, Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        ReportFailure(number, nullptr, true);
    } catch (const std::exception& failure) {
        ReportFailure(number, &failure, false);
    } catch (...) {
        ReportFailure(number, nullptr, false);
    }
    return false;
}

// A folder of the temporary folder that only this user can enter (mode 0700); it goes with
// everything in it when the object goes, on every path.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "ardenix-maildb-XXXXXX").string();
        if (!error && ::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool IsMade() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An operation of the feedback manager (the frames busy while progress pumps messages), ended
// when the object goes, on every path.
class RunningOperation {
public:
    RunningOperation() = default;
    ~RunningOperation() {
        if (feedback_)
            feedback_->EndOperation();
    }
    RunningOperation(const RunningOperation&) = delete;
    RunningOperation& operator=(const RunningOperation&) = delete;
    // Begins the operation; false when another one runs (the manager said so). True without a
    // manager.
    bool Begin(const SString& text) {
        FeedBackManager* feedback = GetFeedBackManager();
        if (feedback && !feedback->BeginOperation(text))
            return false;
        feedback_ = feedback;
        return true;
    }

private:
    FeedBackManager* feedback_ = nullptr;
};

// The listed games' numbers, in list order.
std::vector<std::int32_t> ListedGames(const SortedLONGArr& games) {
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(games.GetCount()));
    for (std::int32_t i = 0; i < games.GetCount(); ++i)
        numbers[static_cast<std::size_t>(i)] = *games.At(i);
    return numbers;
}

} // namespace

ImportParameters DBListFuncs::CopyParameters() {
    ImportParameters parameters;
    // The games go in the order they were selected in.
    parameters.listSorted = true;
    return parameters;
}

bool DBListFuncs::PrintSelection(void* frame, int kind, const ChessPrintParams& print,
                                 const PrinterSetupParams& printer) {
    return Guarded(kErrorPrinting, [&] {
        std::unique_ptr<SelectedGameArr> games = list_->GetSelectedGames();
        Database* database = list_->GetDatabase();
        if (!games || games->IsEmpty() || !database)
            return false;
        return SelectionOutput::ShowPreview(frame, kind, *database,
                                            std::shared_ptr<SortedLONGArr>(std::move(games)), print,
                                            printer);
    });
}

SString DBListFuncs::MailDatabaseName(int games, const SString& first, const SString& last,
                                      int counter) {
    const std::string raw = std::to_string(games) + " " +
                            GetPlainMessageText(kMsgGamesFrom).GetStr() + " " + first.GetStr() +
                            " " + last.GetStr() + " (" + std::to_string(counter) + ")";
    std::string name;
    for (const char c : raw)
        if (c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            name += c;
    return SString(name.c_str());
}

std::int64_t DBListFuncs::MailMegabytes(std::int64_t bytes) {
    return (bytes + 524288) / 1048576;
}

bool DBListFuncs::MailGames() {
    std::unique_ptr<SelectedGameArr> games = list_->GetSelectedGames();
    Database* database = list_->GetDatabase();
    if (!games || games->IsEmpty() || !database)
        return false;
    return Guarded(kErrorMailing, [&] {
        FeedBackManager* feedback = GetFeedBackManager();
        const std::int64_t megabytes = MailMegabytes(database->EstimateBytes(games->GetCount()));
        if (megabytes > kMailQuestionMegabytes &&
            !AskYesNo(GetPlainMessageText(kMsgMailSize) + ": " + SString(int(megabytes)) + "MB.\n" +
                          GetPlainMessageText(kMsgMailAnyway),
                      1))
            return true;
        FrameParams* user = GetFrameSettings();
        const int counter = user ? ++user->emailCount : 1;
        const SString name = MailDatabaseName(games->GetCount(), user ? user->UserFirst : SString(),
                                              user ? user->UserLast : SString(), counter);
        PrivateFolder folder;
        if (!folder.IsMade())
            throw std::runtime_error("no private temporary folder");
        if (feedback && !feedback->BeginOperation(GetPlainMessageText(kMsgCopyingGames)))
            return true;
        const DirEntry path(
            SString((folder.Path() / (std::string(name.GetStr()) + ".rzh")).string().c_str()));
        int copied = 0;
        {
            RzgDatabase target(path.GetFull(), true, false);
            ImportParameters parameters = CopyParameters();
            const ImportTitlesScope titles(&parameters);
            copied = target.CopyListedGames(database, games.get(), &parameters);
        }
        SetDatabaseCategory(path, kMailCategory);
        const bool cancelled = feedback && feedback->TestAndClearAbort();
        if (feedback)
            feedback->EndOperation();
        if (cancelled)
            return true;
        if (copied != EC_OK)
            throw std::runtime_error("the selected games could not be copied for the mail");
        RZMapi mail;
        mail.SendDatabase(path);
        return true;
    });
}

DirEntry DBListFuncs::SuggestedExportFile(const DirEntry& lastExport, const DirEntry& database,
                                          const DirEntry& dataRoot, const char* extension) {
    // Folders are compared without a closing separator, which makes an empty last part.
    const auto normal = [](const DirEntry& entry) {
        std::filesystem::path path =
            std::filesystem::path(entry.GetFull().GetStr()).lexically_normal();
        return path.has_filename() ? path : path.parent_path();
    };
    const std::filesystem::path last = normal(lastExport);
    const std::filesystem::path root = normal(dataRoot);
    const std::filesystem::path own = normal(database);
    const bool programsOwn =
        !root.empty() &&
        std::mismatch(root.begin(), root.end(), last.begin(), last.end()).first == root.end();
    std::error_code error;
    const bool usersFolder = !programsOwn && !last.parent_path().empty() &&
                             std::filesystem::is_directory(last.parent_path(), error);
    const std::filesystem::path folder = usersFolder ? last.parent_path() : own.parent_path();
    return DirEntry(
        SString((folder / own.stem()).concat(std::string(".") + extension).string().c_str()));
}

const char* DBListFuncs::ExportExtension(std::int32_t formatStatus) {
    if (formatStatus & TextFormatPgn)
        return "pgn";
    if (formatStatus & TextFormatHtml)
        return "htm";
    if (formatStatus & TextFormatRtf)
        return "rtf";
    return "txt";
}

SString DBListFuncs::ExportedText(int games, const DirEntry& file) {
    return International().GetNum(games, 0) + (games == 1 ? " game" : " games") + " written to " +
           file.GetFull();
}

bool DBListFuncs::CreateTextFile(TextFileParams& params) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (Database* database = list_->GetDatabase()) {
        const ChessParams* chess = GetChessSettings();
        params.FileName = SuggestedExportFile(params.FileName, DirEntry(database->path),
                                              chess ? chess->NonGameRoot : DirEntry(),
                                              ExportExtension(params.FormatStatus));
    }
    // The sheet, which names the file, stands over the database window.
    if (!SelectionOutput::ChooseTextFile(GetDialogHost().ActiveFrame(), params))
        return false;
    std::unique_ptr<SelectedGameArr> games = list_->GetSelectedGames();
    if (!games || games->IsEmpty() || !list_->GetDatabase()) {
        if (feedback)
            feedback->ShowInfo(kMsgNothingExported);
        return false;
    }
    return Guarded(kErrorExporting, [&] {
        bool cancelled = false;
        if (!WriteTextFile(params, *games, &cancelled))
            throw std::runtime_error(std::string("cannot write ") +
                                     params.FileName.GetFull().GetStr());
        if (cancelled)
            return false;
        if (feedback)
            feedback->ShowInfo(ExportedText(games->GetCount(), params.FileName));
        return true;
    });
}

bool DBListFuncs::WriteTextFile(const TextFileParams& params, const SelectedGameArr& games,
                                bool* cancelled) {
    if (cancelled)
        *cancelled = false;
    Database* database = list_->GetDatabase();
    if (!database)
        return false;
    if (params.FormatStatus & TextFormatPgn) {
        // A large export runs as an operation (the frames busy while the progress pumps
        // messages) under its progress display.
        const bool large = games.GetCount() >= kExportProgressGames;
        RunningOperation operation;
        if (large && !operation.Begin(GetPlainMessageText(kMsgExportingGames))) {
            // Another operation runs, as the manager said: nothing is written.
            if (cancelled)
                *cancelled = true;
            return true;
        }
        // The export writes the chosen file anew, a game at a time in large pieces, as the
        // PGN exporter does for every database.
        PgnExporter exporter;
        exporter.SetCommentCommands((params.PGNStatus & 1) == 0);
        exporter.SetOptions(PgnWriteOptions::FromStatus(params.PGNStatus));
        std::unique_ptr<FeedBackObject> progress;
        if (large)
            progress = std::make_unique<FeedBackObject>(games.GetCount(), 0,
                                                        GetPlainMessageText(kMsgExportingGames));
        const PgnExporter::Progress report = [&progress](int done, int /*count*/) {
            return progress && progress->SetProgress(done, 1, 0);
        };
        const PgnExporter::Result result =
            exporter.Export(*database, ListedGames(games), params.FileName.GetFull().GetStr(),
                            progress ? report : PgnExporter::Progress());
        if (result == PgnExporter::kCancelled && cancelled)
            *cancelled = true;
        return result == PgnExporter::kExported || result == PgnExporter::kCancelled;
    }
    const TextWriterOptions options = params.GetWriterOptions();
    std::unique_ptr<FileTxt> writer;
    if (params.FormatStatus & TextFormatHtml)
        writer = std::make_unique<HTMLFileTxt>(options);
    else if (params.FormatStatus & TextFormatRtf)
        writer = std::make_unique<RtfFileTxt>(options);
    else
        writer = std::make_unique<FileTxt>(options);
    const bool written = writer->WriteGames(*database, games) && writer->SaveTo(params.FileName);
    if (cancelled)
        *cancelled = writer->WasCancelled();
    return written;
}
