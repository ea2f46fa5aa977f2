// PlayerHost: the application on the player's window, the host's commands and its dialogs.
#include "PlayerHost.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "Translations.h"
#include "app/AppEvent.h"
#include "app/FireworksApp.h"
#include "app/MenuCommands.h"
#include "app/VideoRecording.h"
#include "engine/FireworksEngineApi.h"
#include "pixmaps/Pixel.h"
#include "platform/DataDirectory.h"
#include "platform/FileDialogs.h"
#include "platform/PixelWindowApi.h"
#include "platform/Utf8WcsPath.h"
#include "platform/WindowApi.h"
#include "rendering/BitmapText.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace fs = std::filesystem;

namespace {

// A filter is a run of names and patterns, each closed by a backslash: here "Shows" with *.zes,
// then "All files" with *.*.
constexpr PlayerHost::FileChoice kShowToOpen{L"Shows\\*.zes\\All files\\*.*\\", L"Open a show",
                                             L"zes"};
constexpr PlayerHost::FileChoice kShowToSave{kShowToOpen.filter, L"Save the show", L"zes"};
// Offers AVI alone, while the command line's --record also takes PPM.
constexpr PlayerHost::FileChoice kVideoToSave{L"Videos\\*.avi\\", L"Record the show to a video",
                                              L"avi"};
constexpr PlayerHost::FileChoice kCuePointsToOpen{L"WAV files\\*.wav\\All files\\*.*\\",
                                                  L"Import cue markers from a WAV file", L"wav"};
// saveShow puts the path between this text and kOperationFailed to make one message.
constexpr wchar_t kErrorSavingFile[] = L"{ErrorSavingFile} Error saving file: ";
constexpr wchar_t kOperationFailed[] = L"{ErrorLoadingFileContinuation}.  Operation failed.";
constexpr char kTitleEnd[] = " - Fireworks Player";
// The unsaved show's item in the show menu is marked.
constexpr wchar_t kUnsavedMark[] = L" *";
// The recording's caption over the sky, in the colour of the show's own labels.
constexpr uint32_t kCaptionColour = 0xC0980E;
constexpr int32_t kTextSize = 1;

// Gives the default size when the pixel window has no window behind it. render tells the
// application the real size later, once a pixmap of another size arrives.
WindowSize ClientSizeOf(PixelWindowApi* window) {
    return window->windowApi() != nullptr ? window->windowApi()->clientSize() : WindowSize{};
}

// The message of a reason given in the terminal's lower case, as a sentence of a dialog.
std::string AsSentence(std::string text) {
    // Changes only the letters a to z, so a text that starts with a digit or a UTF-8 sequence
    // stays as it is. "cannot write x" becomes "Cannot write x.", and a full stop already there is
    // not doubled.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// Keeps the last line logged while it lives, every line going on to the log as before: the
// application says why a command it refused did not act only in its log.
class LastLoggedLine final : public LogLineSinkApi {
public:
    // Takes the place of the installed sink and remembers it. Since the destructor puts that one
    // back, objects of this class must end in the reverse of the order they began, as locals do.
    LastLoggedLine() : next_(InstalledLogLineSink()) { SetLogLineSink(this); }
    ~LastLoggedLine() override { SetLogLineSink(next_); }
    LastLoggedLine(const LastLoggedLine&) = delete;
    LastLoggedLine& operator=(const LastLoggedLine&) = delete;

    void writeLine(const wchar_t* text) const override {
        // There may have been no sink before this one.
        if (next_ != nullptr) next_->writeLine(text);
        std::wstring line(text);
        while (!line.empty() && line.back() == L'\n') line.pop_back();
        // A line that is empty without its line breaks does not wipe the reason kept before it.
        if (!line.empty()) last_ = BytesFromUtf8Wcs(line);
    }
    [[nodiscard]] const std::string& line() const { return last_; }

private:
    const LogLineSinkApi* next_;
    // Mutable because writeLine is const in the sink's interface.
    mutable std::string last_;
};

}  // namespace

// Marks the host as showing a dialog for as long as it lives.
class DialogScope {
public:
    // Keeps the earlier value rather than clearing the flag at the end, so scopes can nest: when
    // an inner dialog closes, the flag stays set for the outer one.
    explicit DialogScope(bool& inDialog) : inDialog_(inDialog), was_(inDialog) { inDialog_ = true; }
    ~DialogScope() { inDialog_ = was_; }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    bool& inDialog_;
    bool was_;
};

// app_ is made in the initialiser list, after window_, because it is built on the same window.
PlayerHost::PlayerHost(PixelWindowApi* window, PlayerDialogsApi& dialogs, Quit quit,
                       std::FILE* messages)
    : window_(window),
      dialogs_(dialogs),
      quit_(std::move(quit)),
      messages_(messages),
      app_(NewPlayerApp(window, ClientSizeOf(window))) {
    // Without an application the host stops here and does not become the window's client. The
    // other methods use app_ without a check, so they need a host that got past this line.
    if (app_ == nullptr) return;
    // The application made itself the window's client; the host stands before it.
    window_->setClient(this);
    // Starts with an empty show, and showReplaced takes its counts as the saved state, so a fresh
    // player has nothing to ask about when it closes.
    app_->newShow();
    showReplaced();
}

PlayerHost::~PlayerHost() {
    // A recording under way ends with its files finished while its engine is there.
    endVideo();
    // The window must not keep a pointer to a client that is gone.
    window_->clearClient();
}

// Two counters read together: the application's count of changes and the engine's count of script
// updates for the active show. hasUnsavedChanges compares the pair with the one kept in saved_.
PlayerHost::ChangeCounts PlayerHost::changeCounts() const {
    const ShowId show = app_->activeShowId();
    return {app_->showChangeCount(show), app_->fireworksEngineApi()->scriptUpdateCount(show)};
}

// To be called after another show has become the active one. The counts must be taken before
// followShowState, which compares against them; otherwise the new show would be titled as unsaved.
void PlayerHost::showReplaced() {
    saved_ = changeCounts();
    window_->invalidate();
    followShowState();
}

// Says the message twice, on the message stream and in a dialog. The stream is flushed first, so
// the line is there while the dialog is still open.
void PlayerHost::report(const std::string& message) {
    std::fprintf(messages_, "fireworks-player: %s\n", message.c_str());
    std::fflush(messages_);
    const DialogScope scope(inDialog_);
    dialogs_.showError(message);
}

// Opens the new show before it closes the old one, so a file that cannot be opened leaves the
// present show in place. Gives the error's text, or an empty string on success. It does not ask
// about unsaved changes; that is up to the caller, as runHostCommand does.
std::string PlayerHost::openShow(const std::string& path) {
    const ShowId shown = app_->activeShowId();
    OpenedShowFile opened = OpenShowFile(*app_, path);
    if (!opened.message.empty()) return std::move(opened.message);
    if (shown != ShowIdNull) app_->closeShow(shown);
    app_->setActiveShow(opened.show);
    showReplaced();
    return {};
}

// saved_ moves on only after a successful write, so a show whose save failed still counts as
// changed. The error has been shown by the time this returns 1.
Result PlayerHost::saveShow(const std::string& path) {
    const ShowId show = app_->activeShowId();
    if (fireworksApp().saveShowToFile(show, Utf8WcsFromBytes(path).c_str()) != Ok) {
        report(LocalisedMessage(kErrorSavingFile) + path + LocalisedMessage(kOperationFailed));
        return 1;
    }
    saved_ = changeCounts();
    followShowState();
    return Ok;
}

// The recording ends first, while its show is still open. The old show's id is read before
// newShow, so that the one closed is the one that was on view.
void PlayerHost::closeShow() {
    endVideo();
    const ShowId shown = app_->activeShowId();
    app_->newShow();
    if (shown != ShowIdNull) app_->closeShow(shown);
    showReplaced();
}

// The show's path as UTF-8 bytes, or empty when it has no file. saveToItsFile takes empty as the
// sign to ask for a name.
std::string PlayerHost::showPath() const {
    const Symbol* name = app_->showPathname(app_->activeShowId());
    const OpenShow* record = fireworksApp().openShowFor(app_->activeShowId());
    // A show opened from bytes without a file has a stand-in name, no path.
    if (name == nullptr || record == nullptr || !record->hasFile()) return {};
    return BytesFromUtf8Wcs(name->name);
}

std::string PlayerHost::showName() const {
    const OpenShow* record = fireworksApp().openShowFor(app_->activeShowId());
    return record != nullptr ? BytesFromUtf8Wcs(record->menuItemText()) : std::string("Untitled");
}

bool PlayerHost::hasUnsavedChanges() const {
    // Edits of the launch positions and cue markers leave the engine's counts as they were.
    const OpenShow* record = app_->fireworksApp()->openShowFor(app_->activeShowId());
    // Either source is enough: the counts since the last save, or the application's own note of
    // changes.
    return changeCounts() != saved_ || (record != nullptr && record->appStateChangedSinceSaved());
}

// Goes straight to the application's client and not through the host's onUiEvent, so
// runHostCommand does not see the command again. That lets togglePlaying be called from there.
void PlayerHost::sendCommand(int32_t commandId) {
    UiEvent command;
    command.kind = UiEventCommand;
    command.commandId = commandId;
    app_->pixelWindowClientApi()->onUiEvent(command);
}

void PlayerHost::togglePlaying() {
    const bool playing = app_->fireworksEngineApi()->isPlaying(app_->activeShowId());
    sendCommand(playing ? MenuCommandFilePause : MenuCommandFilePlay);
}

// True when the caller may go on and replace or close the show. False when the user cancels, and
// also when saving was chosen but failed or its file dialog was cancelled, so changes are not lost
// by a save that did not happen.
bool PlayerHost::changesSavedOrDropped() {
    if (!hasUnsavedChanges()) return true;
    // The block below ends the dialog's scope before a save may open a dialog of its own.
    Answer answer = Answer::Cancel;
    {
        const DialogScope scope(inDialog_);
        answer = dialogs_.askToSave(showName());
    }
    if (answer == Answer::Cancel) return false;
    return answer == Answer::Discard || saveToItsFile();
}

void PlayerHost::quitUnlessKept() {
    if (changesSavedOrDropped()) quit_();
}

// A show without a file has nowhere to be saved yet, so it goes through saveAs.
bool PlayerHost::saveToItsFile() {
    const std::string path = showPath();
    if (path.empty()) return saveAs();
    return saveShow(path) == Ok;
}

bool PlayerHost::saveAs() {
    const std::string shown = showPath();
    // Suggests the show's present path, or the name Show in the data directory's shows folder when
    // it has none.
    const std::wstring suggested =
        shown.empty() ? std::wstring(DataDirectory()) + L"/shows/Show" : Utf8WcsFromBytes(shown);
    std::string path;
    // Writes only after a file was chosen; a cancelled dialog gives false without a message.
    return chooseFileToSave(kShowToSave, suggested, &path) && saveShow(path) == Ok;
}

// The dialog starts in the folder of the present show, or in the data directory's shows folder.
// Unsaved changes were dealt with by runHostCommand before this is called.
void PlayerHost::openChosenShow() {
    const std::string shown = showPath();
    const std::string folder = shown.empty()
                                   ? BytesFromUtf8Wcs(std::wstring(DataDirectory()) + L"/shows")
                                   : fs::path(shown).parent_path().string();
    std::string path;
    if (!chooseFileToOpen(kShowToOpen, folder, &path)) return;
    if (const std::string message = openShow(path); !message.empty()) report(message);
}

void PlayerHost::importCueMarkers() {
    const std::string shown = showPath();
    std::string path;
    if (!chooseFileToOpen(kCuePointsToOpen,
                          shown.empty() ? std::string() : fs::path(shown).parent_path().string(),
                          &path)) {
        return;
    }
    // Installed only after the file dialog has closed, so the line kept comes from the import. It
    // lives to the end of the method because the report below still reads it.
    const LastLoggedLine said;
    if (fireworksApp().importCueMarkersFromWavFile(app_->activeShowId(),
                                                   Utf8WcsFromBytes(path).c_str()) == Ok) {
        return;
    }
    // The plain message stands in when the import failed without logging a line.
    report(said.line().empty() ? "No cue markers could be imported from " + path + "."
                               : said.line());
}

// Runs from the cheapest check to the real start: frames to record, a file chosen, the file
// usable, the recording begun. Each step that fails leaves without touching the host's recording
// members, apart from video_ staying empty.
void PlayerHost::startVideo() {
    const ShowId show = app_->activeShowId();
    FireworksEngineApi& engine = *app_->fireworksEngineApi();
    // Counted from the show's start. Turning zero away here also matters later, since followVideo
    // divides by the number of frames.
    const uint32_t frames = VideoRecording::frameCount(engine, 0.0);
    if (frames == 0) {
        report("The show launches nothing: there is no video to make.");
        return;
    }
    std::string path;
    if (!chooseFileToSave(kVideoToSave, fireworksApp().defaultVideoPath(show), &path)) return;
    // The file's problem is asked for before the engine is set to work, and its lower-case reason
    // is made into a sentence for the dialog.
    RecordingFiles files({path});
    if (!files.problem().empty()) {
        report(AsSentence(files.problem()));
        return;
    }
    VideoRecording::Request request;
    request.show = show;
    request.frames = frames;
    request.videoPath = Utf8WcsFromBytes(path);
    video_ = VideoRecording::start(engine, request);
    if (!video_) {
        // Nothing was recorded, so what was prepared at the path is given up.
        files.discard();
        report("The show cannot be recorded to " + path + ".");
        return;
    }
    // Handed to the member only once the recording runs. From here on video_ being set means that
    // the files, the progress and the name are set too, which is what followVideo and render go
    // by.
    videoFiles_.emplace(std::move(files));
    // Tells the progress whether the messages go to a terminal.
    videoProgress_.emplace(messages_, isatty(fileno(messages_)) == 1, frames);
    videoName_ = path;
    // Restarted now so that the elapsed time leaves out the time spent in the file dialog.
    videoClock_ = HiResTimer();
    dialogs_.showProgress("Recording the show to " + path, 0.0);
    window_->invalidate();
}

// Called from each tick outside a dialog. While the recording goes on it refreshes the progress;
// otherwise it ends it in one of three ways: cancelled, done or failed.
void PlayerHost::followVideo() {
    if (!video_) return;
    const VideoRecording::State state = video_->follow();
    // Read now because endVideo drops video_, and the closing message still needs the number.
    const uint32_t frames = video_->frames();
    // Cancel counts only while frames are still being recorded; a recording found done in this
    // tick is reported as done.
    if (state == VideoRecording::State::Recording && dialogs_.progressCancelled()) {
        // A cancelled recording is stopped but its files are not discarded: what was recorded so
        // far is kept, as the message says.
        video_->stop();
        const std::string name = videoName_;
        // The progress line ends first, so the message stands on a line of its own.
        endVideo();
        std::fprintf(messages_,
                     "fireworks-player: recording cancelled; %s holds the frames recorded\n",
                     name.c_str());
        return;
    }
    if (state == VideoRecording::State::Recording) {
        // Turns the fraction into whole frames: a progress of 0.25 over 400 frames gives 100, and
        // the window is then told 100 / 400.
        const auto done = static_cast<uint32_t>(std::lround(video_->progress() * frames));
        const double seconds = videoClock_.elapsed();
        videoProgress_->report(done, seconds);
        dialogs_.showProgress("Recording the show to " + videoName_ + "\n" +
                                  RecordingProgress::line(done, frames, seconds),
                              static_cast<double>(done) / frames);
        return;
    }
    const std::string name = videoName_;
    if (state == VideoRecording::State::Done) {
        endVideo();
        std::fprintf(messages_, "fireworks-player: recorded %u frames to %s\n", frames,
                     name.c_str());
        return;
    }
    // Has to come before endVideo, which lets go of videoFiles_. The error is reported last, so
    // the progress window is already hidden when its dialog opens.
    if (videoFiles_) videoFiles_->discard();
    endVideo();
    report("The video could not be written to " + name + ".");
}

// Does nothing when no recording runs, so the destructor and closeShow can call it unasked. video_
// goes first, before the progress line and the files that belong to it. The redraw at the end lets
// the show's own sky replace the caption.
void PlayerHost::endVideo() {
    if (!video_) return;
    video_.reset();
    if (videoProgress_) videoProgress_->finish();
    videoProgress_.reset();
    videoFiles_.reset();
    dialogs_.hideProgress();
    window_->invalidate();
}

// Empties the application's queue. Events of other kinds are taken out too and dropped, so they do
// not pile up.
void PlayerHost::takeEvents() {
    AppEvent event;
    while (app_->eventPending()) {
        app_->nextEvent(&event);
        if (event.kind == symEditLaunchPosPropertiesEvent)
            editLaunchPosition(event.showId, event.id);
    }
}

void PlayerHost::editLaunchPosition(ShowId show, LaunchPosId id) {
    constexpr int32_t kTextCapacity = 1000;
    wchar_t name[kTextCapacity];
    wchar_t data[kTextCapacity];
    PlayerDialogsApi::LaunchPosFields fields;
    // When the properties cannot be read there is nothing to edit, so no dialog opens.
    if (app_->launchPosProperties(show, id, &fields.position, name, kTextCapacity, data,
                                  kTextCapacity) != Ok) {
        return;
    }
    fields.name = BytesFromUtf8Wcs(name);
    // Stays false when the dialog is cancelled, and then nothing is written back.
    bool edited = false;
    {
        const DialogScope scope(inDialog_);
        edited = dialogs_.editLaunchPosition(&fields);
    }
    // The page's own data of the position goes back as it came.
    if (edited && app_->setLaunchPosProperties(show, id, Utf8WcsFromBytes(fields.name).c_str(),
                                               fields.position, data) != Ok) {
        report("The launch position could not be changed.");
    }
}

// The application goes on while a dialog is open, but the host's own work waits: an event or a
// failed recording handled now could open a second dialog on top of the first. What is pending is
// picked up by the first tick after the dialog closes.
void PlayerHost::tick() {
    app_->tick();
    if (inDialog_) return;
    takeEvents();
    followVideo();
    followShowState();
}

// Builds one bit for each condition that holds now; greyMenus passes the set to MenuItemCanAct for
// each menu item. The application may have no record of the active show, so the conditions that
// read it test the pointer first.
uint32_t PlayerHost::menuConditions() const {
    const ShowId show = app_->activeShowId();
    FireworksEngineApi& engine = *app_->fireworksEngineApi();
    OpenShow* record = fireworksApp().openShowFor(show);
    uint32_t conditions = 0;
    const auto set = [&conditions](MenuCondition condition, bool holds) {
        if (holds) conditions |= condition;
    };
    set(MenuNotRecording, !video_ && !engine.isRecording());
    set(MenuMayEdit, fireworksApp().mayEdit());
    set(MenuShowHasItems, engine.activeShowDuration() > 0);
    set(MenuSelection, !engine.selectionSetEmpty(show));
    set(MenuUndo, app_->numUndoRecords(show, 0) > 0);
    set(MenuRedo,
        (record != nullptr && !record->redoRecords().empty()) || engine.numRedoRecords(show) > 0);
    set(MenuCopyBuffer, engine.copyBufferHasItems(show));
    set(MenuLaunchPositionSelected,
        record != nullptr && record->launchPosition(record->selectedLaunchPosId()) != nullptr);
    set(MenuCueMarkers, record != nullptr && !record->cueMarkers().empty());
    return conditions;
}

// Runs on every tick outside a dialog, so it talks to the window only where something changed.
// grayed_ holds the last state of each command id.
void PlayerHost::greyMenus() {
    WindowApi* window = window_->windowApi();
    if (window == nullptr || !window->hasMenuBar()) return;
    const uint32_t conditions = menuConditions();
    for (int32_t menu = 0; menu < window->menuCount(); ++menu) {
        for (int32_t position = 0; position < window->menuItemCount(menu); ++position) {
            int32_t id = 0;
            wchar_t text[kMenuTextCapacity];
            window->menuItemInfo(menu, position, &id, text, kMenuTextCapacity);
            // An item without a command id has nothing to look up in grayed_ and is left as it is.
            if (id == 0) continue;
            const bool grayed = !MenuItemCanAct(id, conditions);
            const auto known = grayed_.find(id);
            // Items start ungreyed; one is told only when its greying changes.
            if ((known == grayed_.end() && !grayed) ||
                (known != grayed_.end() && known->second == grayed)) {
                // Reached when the window already shows the right state. An item met for the first
                // time that can act is only noted; one that cannot act is greyed below, and on the
                // next pass it is found here unchanged.
                grayed_[id] = grayed;
                continue;
            }
            window->setMenuItemGrayed(menu, position, grayed);
            grayed_[id] = grayed;
        }
    }
}

// Brings the title, the show's menu item and the greying in line with the active show. It is
// called again and again, so the title and the item are sent only when their text differs.
void PlayerHost::followShowState() {
    const bool unsaved = hasUnsavedChanges();
    // A changed show named Demo gives "*Demo - Fireworks Player"; once saved, the star goes.
    const std::string title = (unsaved ? "*" : "") + showName() + kTitleEnd;
    if (title != title_) {
        title_ = title;
        dialogs_.setTitle(title);
    }
    WindowApi* window = window_->windowApi();
    const OpenShow* record = fireworksApp().openShowFor(app_->activeShowId());
    if (window != nullptr && window->hasMenuBar() && window->menuCount() > 0 && record != nullptr) {
        // The Shows menu's item of the active show, which the application checks.
        const int32_t menu = window->menuCount() - 1;
        const std::wstring wanted = record->menuItemText() + (unsaved ? kUnsavedMark : L"");
        for (int32_t position = 0; position < window->menuItemCount(menu); ++position) {
            int32_t id = 0;
            bool checked = false;
            wchar_t text[kMenuTextCapacity] = {};
            // Passes over items that cannot be read, that are not shows, or that are not checked,
            // which leaves the active show's.
            if (window->menuItemInfo(menu, position, &id, text, kMenuTextCapacity) != Ok ||
                !IsShowMenuCommand(id) ||
                window->isMenuItemChecked(menu, position, &checked) != Ok || !checked) {
                continue;
            }
            if (wanted != text) window->setMenuItemText(menu, position, wanted.c_str());
        }
    }
    greyMenus();
}

// False when no file was chosen, and *path is then left as it was. The scope keeps the host's own
// work waiting while the dialog is open.
bool PlayerHost::chooseFileToOpen(const FileChoice& choice, const std::string& folder,
                                  std::string* path) {
    const DialogScope scope(inDialog_);
    wchar_t chosen[kDataDirectoryCapacity] = {};
    const std::wstring start = Utf8WcsFromBytes(folder);
    // An empty folder is passed as null, leaving the start folder to the dialog.
    if (OpenFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), choice.filter,
                       start.empty() ? nullptr : start.c_str(), choice.title,
                       choice.extension) != Ok) {
        return false;
    }
    *path = BytesFromUtf8Wcs(chosen);
    return true;
}

bool PlayerHost::chooseFileToSave(const FileChoice& choice, const std::wstring& suggested,
                                  std::string* path) {
    const DialogScope scope(inDialog_);
    wchar_t chosen[kDataDirectoryCapacity] = {};
    // The dialog wants folder and name apart: a suggestion ending in "/shows/Show" is split into
    // the folder up to "shows" and the name "Show".
    const fs::path place(BytesFromUtf8Wcs(suggested));
    const std::wstring folder = Utf8WcsFromBytes(place.parent_path().string());
    const std::wstring name = Utf8WcsFromBytes(place.filename().string());
    if (SaveFileDialog(chosen, kDataDirectoryCapacity, window_->windowInternalApi(), choice.filter,
                       folder.empty() ? nullptr : folder.c_str(), choice.title, choice.extension,
                       name.c_str()) != Ok) {
        return false;
    }
    *path = BytesFromUtf8Wcs(chosen);
    return true;
}

// True means the host has dealt with the command, even if the user cancelled or it failed; false
// sends it on to the application. Opening and closing ask about unsaved changes first, because
// both take the present show away.
bool PlayerHost::runHostCommand(int32_t commandId) {
    switch (commandId) {
        case MenuCommandFileOpen:
            if (changesSavedOrDropped()) openChosenShow();
            return true;
        case MenuCommandFileSave:
            saveToItsFile();
            return true;
        case MenuCommandFileSaveAs:
            saveAs();
            return true;
        case MenuCommandFileMakeVideo:
            startVideo();
            return true;
        case MenuCommandShowImportCueMarkersFromWavFile:
            importCueMarkers();
            return true;
        // This id and kPlayPauseCommandId are the host's own, beside the application's menu
        // commands.
        case kCloseShowCommandId:
            if (changesSavedOrDropped()) closeShow();
            return true;
        case kPlayPauseCommandId:
            togglePlaying();
            return true;
        default:
            return false;
    }
}

void PlayerHost::render(const Pixmap& pixmap) {
    const WindowSize size{pixmap.width, pixmap.height};
    // The application is told of a size only when it changes. viewSize_ is kept only if the
    // application accepted it, so a refused size is tried again at the next drawing.
    if (size.width != viewSize_.width || size.height != viewSize_.height) {
        if (app_->setViewSize(size) == Ok) viewSize_ = size;
    }
    app_->pixelWindowClientApi()->render(pixmap);
    FireworksApp::ShowLayout layout;
    // Without a recording, or when the show's layout cannot be had, the application's picture
    // stays as drawn.
    if (!video_ || !fireworksApp().activeShowLayout(size, &layout)) return;
    // While the show is recorded its sky is the recording's: the window shows the night and what
    // is made of it.
    const Pixmap sky = pixmap.clipRect(0, 0, pixmap.width, layout.timelineTop);
    // Comes after the application's own drawing, so it covers the sky and leaves the part from the
    // timeline down.
    sky.fill(0);
    const std::wstring caption =
        L"Recording the show to " + Utf8WcsFromBytes(fs::path(videoName_).filename().string());
    // Measured to centre the text: in a sky 800 wide, a caption of 300 starts at 250.
    const int32_t width = TextWidth(kTextSize, caption.c_str());
    // Above the middle, where the progress window does not hide it.
    DrawText(sky, (sky.width - width) / 2, sky.height / 3, kTextSize, caption.c_str(),
             kCaptionColour);
}

int32_t PlayerHost::cursorShape(int32_t modifiers, int32_t buttons, WindowPoint point) {
    return app_->pixelWindowClientApi()->cursorShape(modifiers, buttons, point);
}

// The window's events come here first. The host keeps the close request, the space key and its own
// commands, and hands the rest to the application.
void PlayerHost::onUiEvent(const UiEvent& event) {
    if (event.kind == UiEventCloseRequest) {
        // The question already asked stays the one to answer.
        if (!inDialog_) quitUnlessKept();
        return;
    }
    // Acts on the press alone; the release of the space key goes on to the application like other
    // keys.
    if (event.kind == UiEventKey && event.down != 0 && event.keyCode == KeySpace) {
        togglePlaying();
    } else if (event.kind != UiEventCommand || !runHostCommand(event.commandId)) {
        // Events other than commands come here without runHostCommand being asked.
        app_->pixelWindowClientApi()->onUiEvent(event);
    }
    // An event may have changed the show, so the title and menus follow at once instead of at the
    // next tick. While a dialog is open they wait, as in tick.
    if (!inDialog_) followShowState();
}
