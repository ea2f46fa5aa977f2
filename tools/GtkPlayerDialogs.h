// GtkPlayerDialogs: the player host's dialogs on the GTK desktop, each owned by the player's
// window: message dialogs for errors, the question to save in the words of the desktop's
// applications, the launch position's properties, the recording's progress with its Cancel button,
// and the window's title.
#pragma once

#include "player/PlayerDialogs.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

class GtkPlayerDialogs final : public PlayerDialogsApi {
public:
    explicit GtkPlayerDialogs(GtkWindow* window) : window_(window) {}
    GtkPlayerDialogs(const GtkPlayerDialogs&) = delete;
    GtkPlayerDialogs& operator=(const GtkPlayerDialogs&) = delete;
    ~GtkPlayerDialogs() override;

    void showError(const std::string& message) override;
    Answer askToSave(const std::string& showName) override;
    bool editLaunchPosition(LaunchPosFields* fields) override;
    void showProgress(const std::string& text, double fraction) override;
    [[nodiscard]] bool progressCancelled() override { return cancelled_; }
    void hideProgress() override;
    void setTitle(const std::string& title) override;

    // The progress window's ways in: its Cancel or its closing, and its end.
    void cancelProgress() { cancelled_ = true; }
    void forgetProgress();

private:
    GtkWindow* window_;
    GtkWidget* progress_ = nullptr;
    GtkWidget* progressText_ = nullptr;
    GtkWidget* progressBar_ = nullptr;
    bool cancelled_ = false;
};
