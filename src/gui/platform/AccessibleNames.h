#pragma once
// Names for assistive technology (screen readers, accessibility-bus scripts) where Qt finds none by
// itself: a form's fields take the caption of the label beside them, and a normal top-level window
// that is a QDialog underneath reads as a window, not a dialog.
class QWidget;

namespace vapra::gui {

// Every unnamed input of the form's grid and form layouts takes the text of the label that starts its
// row ("Fin Height"), and that label becomes its buddy; a pair of arrow buttons in the row reads as
// "Increase Fin Height" / "Decrease Fin Height". Call once the form's controls are built.
void NameFieldsByLabels(QWidget& form);

// Makes a QDialog subclass that is shown as a normal window (Qt::Window) read with the window role.
// Installs once; later calls do nothing.
void InstallWindowRoleForNormalDialogs();

} // namespace vapra::gui
