// The browser engine on Qt WebEngine, in a module of its own (libardenixbrowser.so) that the
// program opens when it first shows a web page: Chromium and its libraries stay out of the
// program's start and out of every program that never shows a page.
//
// The page's view is a widget that is never put on the screen: it renders into an image that
// the platform's control window shows, and the control passes its mouse and keys on to it.
// Links whose address is a script ("javascript:") never reach the browser's navigation
// request, so a script of our own catches clicks on them and reports them through a console
// message marked with a token of this engine; the control then decides whether the script
// runs, as it decides for every other navigation.
#include "platform/browser/browserengine.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// How long a script may take to answer, and how often a changed page is drawn again.
constexpr int kScriptCeilingMs = 60000;
constexpr int kFrameIntervalMs = 80;

// Chromium cannot keep its sandbox when run by root, and without a graphics device (the
// offscreen platform of tests and servers) it draws in software. The settings are given
// before the first page is made, and only where the user set none.
void PrepareChromium() {
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
        ::setenv("QT_QUICK_BACKEND", "software", 0);
    }
}

// The text of a script's value.
std::string ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString().toStdString();
    default:
        return {};
    }
}

Qt::KeyboardModifiers Modifiers(int modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & plat::kBrowserShift)
        result |= Qt::ShiftModifier;
    if (modifiers & plat::kBrowserControl)
        result |= Qt::ControlModifier;
    if (modifiers & plat::kBrowserAlt)
        result |= Qt::AltModifier;
    return result;
}

// A script literal of the text.
QString Literal(const QString& text) {
    QString result = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            result += QLatin1Char('\\');
        result += c;
    }
    return result + QStringLiteral("'");
}

// The script that carries out a key in the page: typed text and editing keys while the page
// is edited, cursor moves of the selection, and scrolling of a page that is only read.
QString KeyScript(unsigned virtualKey, const QString& text, int modifiers) {
    const bool control = (modifiers & plat::kBrowserControl) != 0;
    const bool shift = (modifiers & plat::kBrowserShift) != 0;
    QString edit;
    QString move;
    QString scroll;
    if (control) {
        switch (virtualKey) {
        case 'A':
            edit = QStringLiteral("document.execCommand('selectAll')");
            break;
        case 'C':
            edit = QStringLiteral("document.execCommand('copy')");
            break;
        case 'X':
            edit = QStringLiteral("document.execCommand('cut')");
            break;
        case 'V':
            edit = QStringLiteral("document.execCommand('paste')");
            break;
        case 'Z':
            edit = QStringLiteral("document.execCommand('undo')");
            break;
        case 'Y':
            edit = QStringLiteral("document.execCommand('redo')");
            break;
        default:
            return {};
        }
        return edit + QStringLiteral(";");
    }
    const QString alter = shift ? QStringLiteral("'extend'") : QStringLiteral("'move'");
    switch (virtualKey) {
    case 0x08:
        edit = QStringLiteral("document.execCommand('delete')");
        break;
    case 0x2E:
        edit = QStringLiteral("document.execCommand('forwardDelete')");
        break;
    case 0x0D:
        edit = QStringLiteral("document.execCommand('insertParagraph')");
        break;
    case 0x09:
        edit = QStringLiteral("document.execCommand('insertText', false, '\\t')");
        break;
    case 0x25:
        move = QStringLiteral("'backward', 'character'");
        scroll = QStringLiteral("-40, 0");
        break;
    case 0x27:
        move = QStringLiteral("'forward', 'character'");
        scroll = QStringLiteral("40, 0");
        break;
    case 0x26:
        move = QStringLiteral("'backward', 'line'");
        scroll = QStringLiteral("0, -40");
        break;
    case 0x28:
        move = QStringLiteral("'forward', 'line'");
        scroll = QStringLiteral("0, 40");
        break;
    case 0x24:
        move = QStringLiteral("'backward', 'lineboundary'");
        scroll = QStringLiteral("0, -1e9");
        break;
    case 0x23:
        move = QStringLiteral("'forward', 'lineboundary'");
        scroll = QStringLiteral("0, 1e9");
        break;
    case 0x21:
        scroll = QStringLiteral("0, -window.innerHeight * 0.9");
        break;
    case 0x22:
    case 0x20:
        if (virtualKey == 0x22 || text.isEmpty())
            scroll = QStringLiteral("0, window.innerHeight * 0.9");
        break;
    default:
        break;
    }
    if (edit.isEmpty() && move.isEmpty() && scroll.isEmpty()) {
        if (text.isEmpty())
            return {};
        edit = QStringLiteral("document.execCommand('insertText', false, %1)").arg(Literal(text));
    }
    const QString editing = QStringLiteral("(document.designMode === 'on')");
    QString script;
    if (!edit.isEmpty())
        script += QStringLiteral("if (%1) { %2; }").arg(editing, edit);
    if (!move.isEmpty())
        script +=
            QStringLiteral("if (%1) { getSelection().modify(%2, %3); }").arg(editing, alter, move);
    if (!scroll.isEmpty())
        script += QStringLiteral("if (!%1) { window.scrollBy(%2); }").arg(editing, scroll);
    return script;
}

class Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, plat::BrowserEvents& events, QString token)
        : QWebEnginePage(profile), events(events), token(std::move(token)) {}

    // Called when the page's own navigation was cancelled.
    std::function<void()> cancelled;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        const bool cancel = events.BeforeNavigate(url.toString(QUrl::FullyEncoded).toStdString());
        if (cancel && isMainFrame && cancelled)
            cancelled();
        return !cancel;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (!message.startsWith(token))
            return;
        const QString url = message.mid(token.size());
        if (!url.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) {
            // A link followed while the page is edited: an ordinary navigation.
            setUrl(QUrl(url));
            return;
        }
        if (events.BeforeNavigate(url.toStdString()))
            return;
        // Not taken by the control: the script runs in the page, as the browser would run it.
        const QString script =
            QUrl::fromPercentEncoding(url.mid(url.indexOf(QLatin1Char(':')) + 1).toUtf8());
        runJavaScript(script);
    }

private:
    plat::BrowserEvents& events;
    QString token;
};

class QtBrowserEngine : public QObject, public plat::BrowserEngine {
public:
    explicit QtBrowserEngine(plat::BrowserEvents& events)
        : events(events), token(QStringLiteral("\x01") +
                                QString::number(QRandomGenerator::system()->generate64(), 36) +
                                QStringLiteral("\x01")) {
        PrepareChromium();
        view = std::make_unique<QWebEngineView>();
        view->setAttribute(Qt::WA_DontShowOnScreen);
        page = new Page(QWebEngineProfile::defaultProfile(), events, token);
        page->setParent(view.get());
        view->setPage(page);
        page->scripts().insert(LinkCatcher());
        page->cancelled = [this] { loading = false; };
        QObject::connect(page, &QWebEnginePage::loadStarted, this, [this] {
            loading = true;
            this->events.DownloadBegin();
        });
        QObject::connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
            loading = false;
            this->events.DownloadComplete();
            Grab();
            this->events.DocumentComplete(GetLocationURL());
        });
        QObject::connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
            this->events.NavigateComplete(url.toString(QUrl::FullyEncoded).toStdString());
        });
        frameTimer.setInterval(kFrameIntervalMs);
        QObject::connect(&frameTimer, &QTimer::timeout, this, [this] { Grab(); });
        view->resize(640, 480);
        view->show();
        frameTimer.start();
    }

    ~QtBrowserEngine() override {
        frameTimer.stop();
        view.reset();
    }

    void Navigate(const std::string& url) override {
        // Loading from now on, so that a wait that follows does not see the page before.
        loading = true;
        const QString text = QString::fromStdString(url);
        const QUrl target =
            text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text);
        // The page shown again is loaded afresh: the browser takes no new load for its own
        // address, so its load events would not come.
        if (target == page->url())
            page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
        else
            view->setUrl(target);
    }

    bool GoBack() override {
        if (!page->history()->canGoBack())
            return false;
        loading = true;
        page->history()->back();
        return true;
    }

    bool GoForward() override {
        if (!page->history()->canGoForward())
            return false;
        loading = true;
        page->history()->forward();
        return true;
    }

    bool GoHome() override {
        QWebEngineHistory* history = page->history();
        if (history->count() == 0 || history->currentItemIndex() == 0)
            return false;
        loading = true;
        history->goToItem(history->itemAt(0));
        return true;
    }

    void Stop() override { page->triggerAction(QWebEnginePage::Stop); }
    void Refresh() override { page->triggerAction(QWebEnginePage::ReloadAndBypassCache); }

    std::string GetLocationURL() const override {
        return page->url().toString(QUrl::FullyEncoded).toStdString();
    }

    bool IsLoading() const override { return loading; }

    std::string RunScript(const std::string& script, bool* ok) override {
        QEventLoop loop;
        bool answered = false;
        QVariant value;
        // The page may go while the script runs: the answer then never comes.
        auto alive = std::make_shared<bool>(true);
        page->runJavaScript(QString::fromStdString(script), QWebEngineScript::MainWorld,
                            [&, alive](const QVariant& result) {
                                if (!*alive)
                                    return;
                                answered = true;
                                value = result;
                                loop.quit();
                            });
        if (!answered) {
            QTimer::singleShot(kScriptCeilingMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        *alive = false;
        if (ok != nullptr)
            *ok = answered;
        return ValueText(value);
    }

    void Resize(int width, int height) override {
        if (width > 0 && height > 0 && view->size() != QSize(width, height)) {
            view->resize(width, height);
            Grab();
        }
    }

    plat::BrowserFrame GetFrame() override {
        plat::BrowserFrame result;
        if (frame.isNull())
            return result;
        result.pixels = frame.constBits();
        result.width = frame.width();
        result.height = frame.height();
        result.stride = static_cast<int>(frame.bytesPerLine());
        return result;
    }

    void Mouse(plat::BrowserMouse kind, int x, int y, int button, int modifiers) override {
        QWidget* target = Target();
        const Qt::MouseButton qtButton = (button & plat::kBrowserRightButton)  ? Qt::RightButton
                                         : (button & plat::kBrowserLeftButton) ? Qt::LeftButton
                                                                               : Qt::NoButton;
        QEvent::Type type = QEvent::MouseMove;
        switch (kind) {
        case plat::BrowserMouse::Move:
            type = QEvent::MouseMove;
            break;
        case plat::BrowserMouse::Press:
            type = QEvent::MouseButtonPress;
            break;
        case plat::BrowserMouse::Release:
            type = QEvent::MouseButtonRelease;
            break;
        case plat::BrowserMouse::DoubleClick:
            type = QEvent::MouseButtonDblClick;
            break;
        }
        const QPointF local(x, y);
        const QPointF global = target->mapToGlobal(local);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(qtButton);
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : qtButton,
                          held, Modifiers(modifiers));
        QCoreApplication::sendEvent(target, &event);
    }

    void Wheel(int x, int y, int delta, int modifiers) override {
        QWidget* target = Target();
        const QPointF local(x, y);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Modifiers(modifiers), Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }

    void Key(bool down, unsigned virtualKey, const std::string& text, int modifiers) override {
        // The page's view is never on the screen, so it never holds the window system's
        // focus that key events need: a key is carried out in the page by script instead, as
        // an edit of an editable page or a scroll of any other.
        if (!down)
            return;
        const QString script = KeyScript(virtualKey, QString::fromStdString(text), modifiers);
        if (!script.isEmpty())
            page->runJavaScript(script);
    }

    void SetFocus(bool on) override {
        QWidget* target = Target();
        if (on) {
            // The view's window is never on the screen: it is made the active window so that
            // the page takes the focus as a shown page would.
            QApplication::setActiveWindow(view.get());
            target->setFocus(Qt::OtherFocusReason);
        }
        QFocusEvent event(on ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(target, &event);
    }

private:
    // The script that reports clicks on script links instead of running them; it runs in a
    // world of its own, out of the page's reach, and stays away while the page is edited.
    QWebEngineScript LinkCatcher() const {
        QWebEngineScript script;
        script.setName(QStringLiteral("ardenix-link-catcher"));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        // A click follows a script link; while the page is edited a click places the caret,
        // and a double click follows any link.
        script.setSourceCode(
            QStringLiteral(
                "(function () {"
                "  function anchorOf(node) {"
                "    while (node && !(node.tagName && node.tagName.toLowerCase() === 'a'))"
                "      node = node.parentNode;"
                "    return node && node.getAttribute ? node : null;"
                "  }"
                "  function report(event, href) {"
                "    event.preventDefault(); event.stopImmediatePropagation();"
                "    console.log(%1 + href);"
                "  }"
                "  document.addEventListener('click', function (event) {"
                "    if (document.designMode === 'on') return;"
                "    var anchor = anchorOf(event.target);"
                "    if (!anchor) return;"
                "    var href = (anchor.getAttribute('href') || '').trim();"
                "    if (href.toLowerCase().indexOf('javascript:') === 0) report(event, href);"
                "  }, true);"
                "  document.addEventListener('dblclick', function (event) {"
                "    if (document.designMode !== 'on') return;"
                "    var anchor = anchorOf(event.target);"
                "    if (!anchor || !anchor.getAttribute('href')) return;"
                "    var href = anchor.getAttribute('href').trim();"
                "    report(event, href.toLowerCase().indexOf('javascript:') === 0 ? href"
                "                                                                  : anchor.href);"
                "  }, true);"
                "})();")
                .arg(QStringLiteral("'") +
                     QString(token).replace(QLatin1Char('\x01'), QStringLiteral("\\x01")) +
                     QStringLiteral("'")));
        return script;
    }

    // The widget that receives the page's input: the view's rendering child once it exists.
    QWidget* Target() const {
        QWidget* proxy = view->focusProxy();
        return proxy != nullptr ? proxy : view.get();
    }

    // Draws the page into the frame and reports a change.
    void Grab() {
        QImage image = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image == frame)
            return;
        frame = std::move(image);
        events.FrameChanged();
    }

    plat::BrowserEvents& events;
    QString token;
    std::unique_ptr<QWebEngineView> view;
    Page* page = nullptr; // owned by the view
    QTimer frameTimer;
    QImage frame;
    bool loading = false;
};

} // namespace

// A new engine that reports to the events; the caller deletes it.
extern "C" __attribute__((visibility("default"))) plat::BrowserEngine*
ArdenixCreateBrowserEngine(plat::BrowserEvents* events) {
    if (events == nullptr || QApplication::instance() == nullptr)
        return nullptr;
    return new QtBrowserEngine(*events);
}

// The version of the browser behind the engines (Chromium's, as "major.minor.build.patch").
extern "C" __attribute__((visibility("default"))) const char* ArdenixBrowserVersion() {
    return qWebEngineChromiumVersion();
}
