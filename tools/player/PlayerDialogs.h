// PlayerDialogs: what the player's host asks of its desktop beside the file dialogs: a message
// dialog for an error, the question whether to save a show's changes, a dialog of a launch
// position's properties, a window that shows a recording's progress with a Cancel button, and the
// window's title. The GTK player shows them on the desktop; the tests put a double in their place
// that records what was asked and answers it. Texts are UTF-8.
#pragma once

#include <string>

#include "maths/Vec3.h"

class PlayerDialogsApi {
public:
    enum class Answer { Save, Discard, Cancel };

    // What the page would edit of a launch position.
    struct LaunchPosFields {
        std::string name;
        Vec3 position;
    };

    // Shows the message until the user has read it.
    virtual void showError(const std::string& message) = 0;
    // Whether to save the changes of the show of the name before they would be lost.
    virtual Answer askToSave(const std::string& showName) = 0;
    // The fields edited; false, the fields as they were, when the dialog is cancelled.
    virtual bool editLaunchPosition(LaunchPosFields* fields) = 0;
    // Shows the progress window (the first call opens it) with the text and the fraction done.
    virtual void showProgress(const std::string& text, double fraction) = 0;
    // Whether its Cancel was pressed since it opened.
    [[nodiscard]] virtual bool progressCancelled() = 0;
    virtual void hideProgress() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual ~PlayerDialogsApi() = default;
};
