// The browser engine on Qt WebEngine, in a module of its own (libardenixbrowser.so) that the
// program opens when it first shows a web page: Chromium, Qt Quick and their libraries stay out
// of the program's start and out of every program that never shows a page.
//
// The page's view is Qt WebEngine's Quick view in a window that is never put on the screen: it
// renders into an image that the platform's control window shows, and the control passes its
// mouse and keys on to it. The Quick view needs only the program's GUI application object, so
// the program makes no widget application for it. Links whose address is a script
// ("javascript:") never reach the browser's navigation request, so a script of our own catches
// clicks on them and reports them through a console message marked with a token of this
// engine; the control then decides whether the script runs, as it decides for every other
// navigation.
#include "platform/browser/browserengine.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineScript>
#include <QWheelEvent>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

// How long a script may take to answer unless the engine is told otherwise, and how often a
// changed page is drawn again.
constexpr int kScriptCeilingMs = 60000;
constexpr int kFrameIntervalMs = 80;

// Chromium cannot keep its sandbox when run by root, and without a graphics device (the
// offscreen platform of tests and servers) it draws in software. The settings are given
// before the first page is made, and only where the user set none. The graphics context the
// engine's Quick view shares is made by the program before it opens this module (see
// browsercontrol.cpp), which is all WebEngine's own initialisation would do once the
// application object exists; calling that as well only logged that it came too late.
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

// The view, described in QML: its console lines and the answers of scripts run for a caller
// come to the engine's slots.
constexpr const char* kViewSource = R"(
import QtQuick
import QtWebEngine
WebEngineView {
    onJavaScriptConsoleMessage: function (level, message, line, source) {
        engine.consoleLine(message)
    }
    function runForAnswer(number, script) {
        runJavaScript(script, function (result) { engine.answer(number, result) })
    }
}
)";

class QtBrowserEngine : public QObject, public plat::BrowserEngine {
    Q_OBJECT

public:
    explicit QtBrowserEngine(plat::BrowserEvents& events)
        : events(events), token(QStringLiteral("\x01") +
                                QString::number(QRandomGenerator::system()->generate64(), 36) +
                                QStringLiteral("\x01")) {
        PrepareChromium();
        qml.rootContext()->setContextProperty(QStringLiteral("engine"), this);
        QQmlComponent component(&qml);
        component.setData(kViewSource, QUrl());
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!view) {
            qWarning("The web page's view could not be made: %s",
                     qPrintable(component.errorString()));
            return;
        }
        view->setParentItem(window.contentItem());
        InsertLinkCatcher();
        QObject::connect(view.get(), SIGNAL(navigationRequested(QWebEngineNavigationRequest*)),
                         this, SLOT(onNavigationRequested(QWebEngineNavigationRequest*)));
        QObject::connect(view.get(), SIGNAL(loadingChanged(QWebEngineLoadingInfo)), this,
                         SLOT(onLoadingChanged(QWebEngineLoadingInfo)));
        QObject::connect(view.get(), SIGNAL(urlChanged()), this, SLOT(onUrlChanged()));
        inputClock.start();
        frameTimer.setInterval(kFrameIntervalMs);
        QObject::connect(&frameTimer, &QTimer::timeout, this, [this] { Grab(); });
        SetSize(640, 480);
        // The offscreen platform draws a Quick window only while it is shown; there no
        // screen shows it. A window system's hidden window draws when grabbed.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            window.show();
        frameTimer.start();
    }

    ~QtBrowserEngine() override {
        frameTimer.stop();
        view.reset();
    }

    bool IsMade() const { return view != nullptr; }

    void Navigate(const std::string& url) override {
        // Loading from now on, so that a wait that follows does not see the page before.
        loading = true;
        const QString text = QString::fromStdString(url);
        const QUrl target =
            text.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(text) : QUrl(text);
        // The page shown again is loaded afresh: the browser takes no new load for its own
        // address, so its load events would not come.
        if (target == view->property("url").toUrl())
            Invoke("reloadAndBypassCache");
        else
            view->setProperty("url", target);
    }

    bool GoBack() override {
        if (!History().canGoBack())
            return false;
        loading = true;
        History().back();
        return true;
    }

    bool GoForward() override {
        if (!History().canGoForward())
            return false;
        loading = true;
        History().forward();
        return true;
    }

    bool GoHome() override {
        QWebEngineHistory& history = History();
        if (history.count() == 0 || history.currentItemIndex() == 0)
            return false;
        loading = true;
        history.goToItem(history.itemAt(0));
        return true;
    }

    void Stop() override { Invoke("stop"); }
    void Refresh() override { Invoke("reloadAndBypassCache"); }

    std::string GetLocationURL() const override {
        return view->property("url").toUrl().toString(QUrl::FullyEncoded).toStdString();
    }

    bool IsLoading() const override { return loading; }

    std::string RunScript(const std::string& script, bool* ok) override {
        QEventLoop loop;
        const int number = ++lastScript;
        bool waiting = true;
        bool answered = false;
        QVariant value;
        // The page may go while the script runs: its answer then never comes, and the wait
        // ends when the next page has loaded (ReleaseLostScripts). An answer after the wait's
        // end finds no waiter.
        waiters[number] = [&](const std::optional<QVariant>& result) {
            if (!waiting)
                return;
            waiting = false;
            answered = result.has_value();
            if (answered)
                value = *result;
            loop.quit();
        };
        QMetaObject::invokeMethod(view.get(), "runForAnswer", Q_ARG(QVariant, number),
                                  Q_ARG(QVariant, QString::fromStdString(script)));
        if (waiting) {
            QTimer::singleShot(scriptCeilingMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        waiters.erase(number);
        if (ok != nullptr)
            *ok = answered;
        return ValueText(value);
    }

    void SendScript(const std::string& script) override {
        QMetaObject::invokeMethod(view.get(), "runJavaScript",
                                  Q_ARG(QString, QString::fromStdString(script)));
    }

    void SetScriptCeiling(int milliseconds) override { scriptCeilingMs = milliseconds; }

    void Resize(int width, int height) override {
        if (width > 0 && height > 0 && window.size() != QSize(width, height)) {
            SetSize(width, height);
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
        }
        const QPointF local(x, y);
        const QPointF global = window.mapToGlobal(local);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(qtButton);
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : qtButton,
                          held, Modifiers(modifiers));
        // The page counts a press as the next click of a double or triple click by its time
        // since the last press: without a time every press at one spot went on the count of
        // the last one, however long before it came.
        event.setTimestamp(static_cast<quint64>(inputClock.elapsed()));
        QCoreApplication::sendEvent(&window, &event);
    }

    void Wheel(int x, int y, int delta, int modifiers) override {
        const QPointF local(x, y);
        QWheelEvent event(local, window.mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Modifiers(modifiers), Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
    }

    void Key(bool down, unsigned virtualKey, const std::string& text, int modifiers) override {
        // The page's view is never on the screen, so it never holds the window system's
        // focus that key events need: a key is carried out in the page by script instead, as
        // an edit of an editable page or a scroll of any other.
        if (!down)
            return;
        const QString script = KeyScript(virtualKey, QString::fromStdString(text), modifiers);
        if (!script.isEmpty())
            QMetaObject::invokeMethod(view.get(), "runJavaScript", Q_ARG(QString, script));
    }

    void SetFocus(bool on) override {
        // The view's window is never on the screen and never the window system's focus: it
        // hears the focus as a shown window would, and the view takes it inside.
        QFocusEvent event(on ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&window, &event);
        if (on)
            view->forceActiveFocus(Qt::OtherFocusReason);
    }

public slots:
    // What the view reports: navigation requests, load changes, console lines and the answers
    // of scripts.
    void onNavigationRequested(QWebEngineNavigationRequest* request) {
        const bool cancel =
            events.BeforeNavigate(request->url().toString(QUrl::FullyEncoded).toStdString());
        if (cancel && request->isMainFrame())
            loading = false;
        if (cancel)
            request->reject();
        else
            request->accept();
    }

    void onLoadingChanged(const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            loading = true;
            events.DownloadBegin();
            return;
        }
        loading = false;
        events.DownloadComplete();
        Grab();
        ReleaseLostScripts();
        events.DocumentComplete(GetLocationURL());
    }

    void onUrlChanged() { events.NavigateComplete(GetLocationURL()); }

    // A line the link catcher wrote: a link followed while the page is edited, or a script
    // link clicked.
    void consoleLine(const QString& message) {
        if (!message.startsWith(token))
            return;
        const QString url = message.mid(token.size());
        if (!url.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) {
            // A link followed while the page is edited: an ordinary navigation.
            view->setProperty("url", QUrl(url));
            return;
        }
        if (events.BeforeNavigate(url.toStdString()))
            return;
        // Not taken by the control: the script runs in the page, as the browser would run it.
        const QString script =
            QUrl::fromPercentEncoding(url.mid(url.indexOf(QLatin1Char(':')) + 1).toUtf8());
        QMetaObject::invokeMethod(view.get(), "runJavaScript", Q_ARG(QString, script));
    }

    void answer(int number, const QVariant& value) {
        if (barriers.count(number) != 0) {
            // Every script sent before the barrier and still waiting was sent to a page that
            // has gone; so was every earlier barrier.
            barriers.erase(barriers.begin(), barriers.upper_bound(number));
            for (auto& [sent, release] : waiters)
                if (sent < number)
                    release(std::nullopt);
            return;
        }
        const auto waiter = waiters.find(number);
        if (waiter != waiters.end())
            waiter->second(value);
    }

private:
    void Invoke(const char* method) { QMetaObject::invokeMethod(view.get(), method); }

    // A script sent to a page that went away before it answered never answers: Chromium drops
    // the answer with the page's frame. One page answers its scripts in the order they were
    // sent, so an empty script sent to the page that has just loaded is a barrier: when it
    // answers, the scripts sent before it that still wait have lost their page.
    void ReleaseLostScripts() {
        if (waiters.empty())
            return;
        const int number = ++lastScript;
        barriers.insert(number);
        QMetaObject::invokeMethod(view.get(), "runForAnswer", Q_ARG(QVariant, number),
                                  Q_ARG(QVariant, QStringLiteral("0")));
    }

    // The view's history, which the view keeps as long as it lives.
    QWebEngineHistory& History() const {
        return *view->property("history").value<QWebEngineHistory*>();
    }

    void SetSize(int width, int height) {
        window.resize(width, height);
        view->setSize(QSizeF(width, height));
    }

    // The script that reports clicks on script links instead of running them; it runs in a
    // world of its own, out of the page's reach, and stays away while the page is edited.
    void InsertLinkCatcher() {
        QWebEngineScript script;
        script.setName(QStringLiteral("ardenix-link-catcher"));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        script.setSourceCode(LinkCatcherSource());
        QObject* scripts = view->property("userScripts").value<QObject*>();
        if (scripts)
            QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script));
    }

    // A click follows a script link; while the page is edited a click places the caret, and a
    // double click follows any link. The double click is taken at its second press, as the
    // window system reports it: the page's own double-click event waits for the second
    // release, which the browser drops now and then when it is busy.
    QString LinkCatcherSource() const {
        return QStringLiteral(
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
                   "  document.addEventListener('mousedown', function (event) {"
                   "    if (document.designMode !== 'on' || event.button !== 0 ||"
                   "        event.detail !== 2) return;"
                   "    var anchor = anchorOf(event.target);"
                   "    if (!anchor || !anchor.getAttribute('href')) return;"
                   "    var href = anchor.getAttribute('href').trim();"
                   "    report(event, href.toLowerCase().indexOf('javascript:') === 0 ? href"
                   "                                                                  : "
                   "anchor.href);"
                   "  }, true);"
                   "})();")
            .arg(QStringLiteral("'") +
                 QString(token).replace(QLatin1Char('\x01'), QStringLiteral("\\x01")) +
                 QStringLiteral("'"));
    }

    // Draws the page into the frame and reports a change.
    void Grab() {
        QImage image = window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image == frame)
            return;
        frame = std::move(image);
        events.FrameChanged();
    }

    plat::BrowserEvents& events;
    QString token;
    QQmlEngine qml;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    // The scripts waited for, by number: each is given its answer, or none when its page went.
    std::map<int, std::function<void(const std::optional<QVariant>&)>> waiters;
    std::set<int> barriers;
    int lastScript = 0;
    int scriptCeilingMs = kScriptCeilingMs;
    QTimer frameTimer;
    QElapsedTimer inputClock;
    QImage frame;
    bool loading = false;
};

} // namespace

// A new engine that reports to the events; the caller deletes it.
extern "C" __attribute__((visibility("default"))) plat::BrowserEngine*
ArdenixCreateBrowserEngine(plat::BrowserEvents* events) {
    if (events == nullptr || QGuiApplication::instance() == nullptr)
        return nullptr;
    auto engine = std::make_unique<QtBrowserEngine>(*events);
    return engine->IsMade() ? engine.release() : nullptr;
}

// The version of the browser behind the engines (Chromium's, as "major.minor.build.patch").
extern "C" __attribute__((visibility("default"))) const char* ArdenixBrowserVersion() {
    return qWebEngineChromiumVersion();
}

#include "qtwebbrowser.moc"
