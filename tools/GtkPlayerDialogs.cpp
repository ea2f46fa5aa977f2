// GtkPlayerDialogs: the dialogs built of GTK's widgets.
#include "GtkPlayerDialogs.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "definitions/LaunchPositionClamp.h"

namespace {

constexpr char kDialogTitle[] = "Fireworks Player";
constexpr int kBorder = 12;

// The text goes in through "%s", so a percent sign in a show name or message is shown as it stands
// instead of being read as a format. The caller runs the dialog and destroys it.
GtkWidget* MessageDialog(GtkWindow* parent, GtkMessageType type, GtkButtonsType buttons,
                         const std::string& text) {
    GtkWidget* dialog = gtk_message_dialog_new(
        parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        type, buttons, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), kDialogTitle);
    return dialog;
}

// Needs low no greater than high, for the range as for std::clamp. The arrows step by 0.1, from
// which GTK would show one decimal, so the two digits are set afterwards.
GtkWidget* SpinButton(double low, double high, double value) {
    GtkWidget* spin = gtk_spin_button_new_with_range(low, high, 0.1);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 2);
    // A value outside the range starts at its nearer end: with a low of 0.0, -3.0 is shown as
    // 0.00, and that is what OK then hands back.
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), std::clamp(value, low, high));
    // Enter in the field presses the dialog's default button, which the dialog has to name itself.
    gtk_entry_set_activates_default(GTK_ENTRY(spin), TRUE);
    return spin;
}

// The underscore in the label marks its Alt key, which moves the focus to the field. Spare width
// goes to the field's column, the label staying against it.
void AttachRow(GtkGrid* grid, int row, const char* label, GtkWidget* field) {
    GtkWidget* text = gtk_label_new_with_mnemonic(label);
    gtk_label_set_mnemonic_widget(GTK_LABEL(text), field);
    gtk_widget_set_halign(text, GTK_ALIGN_END);
    gtk_grid_attach(grid, text, 0, row, 1, 1);
    gtk_widget_set_hexpand(field, TRUE);
    gtk_grid_attach(grid, field, 1, row, 1, 1);
}

// Cancel is the dialog's one button, so the response's number is not looked at.
void OnProgressResponse(GtkDialog*, gint, gpointer dialogs) {
    static_cast<GtkPlayerDialogs*>(dialogs)->cancelProgress();
}

// Reached through hideProgress() and also when GTK destroys the dialog along with its parent
// window.
void OnProgressDestroy(GtkWidget*, gpointer dialogs) {
    static_cast<GtkPlayerDialogs*>(dialogs)->forgetProgress();
}

gboolean OnProgressDelete(GtkWidget*, GdkEvent*, gpointer dialogs) {
    // The window stays until the recording is over; closing it asks for that.
    static_cast<GtkPlayerDialogs*>(dialogs)->cancelProgress();
    // TRUE ends the handling of the event here; otherwise GTK would go on to destroy the window.
    return TRUE;
}

}  // namespace

// The progress window's signals carry a pointer to this object, so the window must go while the
// object still exists.
GtkPlayerDialogs::~GtkPlayerDialogs() {
    hideProgress();
}

void GtkPlayerDialogs::showError(const std::string& message) {
    GtkWidget* dialog = MessageDialog(window_, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, message);
    // Blocks in a main loop of its own until the user answers. It leaves the dialog standing,
    // hence the destroy after it.
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

// Discard comes from the Don't Save button alone: Escape or closing the window gives another
// response, which ends as Cancel.
PlayerDialogsApi::Answer GtkPlayerDialogs::askToSave(const std::string& showName) {
    GtkWidget* dialog = MessageDialog(window_, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                                      "Save the changes to \u201c" + showName + "\u201d?");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                             "Your changes will be lost if you don't save them.");
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Do_n't Save", GTK_RESPONSE_REJECT, "_Cancel",
                           GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response == GTK_RESPONSE_ACCEPT) return Answer::Save;
    if (response == GTK_RESPONSE_REJECT) return Answer::Discard;
    return Answer::Cancel;
}

// The fields are both the starting values and the result. They are written only on OK; when it
// returns false they are as they were.
bool GtkPlayerDialogs::editLaunchPosition(LaunchPosFields* fields) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(
        "Launch Position", window_,
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), "_Cancel",
        GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_container_set_border_width(GTK_CONTAINER(grid), kBorder);
    GtkWidget* name = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(name), fields->name.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(name), TRUE);
    // The place's ranges are the site's, to which the application clamps a launch position.
    GtkWidget* x = SpinButton(-kLaunchSiteHalfWidth, kLaunchSiteHalfWidth, fields->position.x);
    GtkWidget* y = SpinButton(0.0, kLaunchSiteHighest, fields->position.y);
    // Depth runs from the farthest place as the lower bound to the nearest as the upper.
    GtkWidget* z = SpinButton(kLaunchSiteFarthest, kLaunchSiteNearest, fields->position.z);
    AttachRow(GTK_GRID(grid), 0, "_Name:", name);
    AttachRow(GTK_GRID(grid), 1, "_Across (m):", x);
    AttachRow(GTK_GRID(grid), 2, "_Height (m):", y);
    AttachRow(GTK_GRID(grid), 3, "_Depth (m):", z);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    // GTK 3 widgets start hidden, and running the dialog would show the dialog itself but not the
    // grid put into it.
    gtk_widget_show_all(dialog);
    const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    if (accepted) {
        // Read before the dialog is destroyed, since the entry owns this text and goes with it.
        fields->name = gtk_entry_get_text(GTK_ENTRY(name));
        fields->position = {static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(x))),
                            static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(y))),
                            static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(z)))};
    }
    gtk_widget_destroy(dialog);
    return accepted;
}

// The first call builds the window and later ones only update its text and bar. It returns at once
// rather than running the dialog, so a click on Cancel arrives only when GTK's events are handled
// between calls.
void GtkPlayerDialogs::showProgress(const std::string& text, double fraction) {
    if (progress_ == nullptr) {
        // Cleared just for a new window, so a cancel stays readable after hideProgress() and does
        // not carry over into the next recording.
        cancelled_ = false;
        progress_ = gtk_dialog_new_with_buttons(
            "Making a Video", window_,
            static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
            "_Cancel", GTK_RESPONSE_CANCEL, nullptr);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
        gtk_container_set_border_width(GTK_CONTAINER(box), kBorder);
        progressText_ = gtk_label_new(nullptr);
        gtk_label_set_xalign(GTK_LABEL(progressText_), 0.0f);
        progressBar_ = gtk_progress_bar_new();
        gtk_widget_set_size_request(progressBar_, 360, -1);
        gtk_box_pack_start(GTK_BOX(box), progressText_, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), progressBar_, FALSE, FALSE, 0);
        gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(progress_))), box);
        g_signal_connect(progress_, "response", G_CALLBACK(OnProgressResponse), this);
        g_signal_connect(progress_, "delete-event", G_CALLBACK(OnProgressDelete), this);
        // Its owner may take it along when it goes.
        g_signal_connect(progress_, "destroy", G_CALLBACK(OnProgressDestroy), this);
        gtk_widget_show_all(progress_);
    }
    gtk_label_set_text(GTK_LABEL(progressText_), text.c_str());
    // GTK takes a fraction from 0 to 1; 1.2 would fill the bar as 1.0 does.
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progressBar_), std::clamp(fraction, 0.0, 1.0));
}

// Destroying the window emits "destroy", whose handler calls forgetProgress(), so the pointers are
// null afterwards and a second call does nothing.
void GtkPlayerDialogs::hideProgress() {
    if (progress_ != nullptr) gtk_widget_destroy(progress_);
}

// Once these are null, the next showProgress() builds a new window instead of touching destroyed
// widgets.
void GtkPlayerDialogs::forgetProgress() {
    progress_ = nullptr;
    progressText_ = nullptr;
    progressBar_ = nullptr;
}

void GtkPlayerDialogs::setTitle(const std::string& title) {
    gtk_window_set_title(window_, title.c_str());
}
