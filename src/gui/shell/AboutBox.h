#pragma once
// The About box, which also serves as the splash screen while the main form is created.
// TAboutBoxDlg is the component the main form owns: it holds the texts and fills and shows a TAboutBox.
#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>

#include "core/platform/SettingsStore.h"
#include "gui/shell/URLLabel.h"

// Held by pointer: declared, not included.
class QCheckBox;
class QLabel;
class QPushButton;

namespace vapra::gui {

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* Parent = nullptr);

  QLabel* PictureLabel;
  QLabel* ProductLabel;
  QLabel* VersionLabel;
  QLabel* DescriptionLabel;
  QLabel* DeveloperLabel;
  TURLLabel* EMailLabel;
  QWidget* WebLine; // the row of the web link
  TURLLabel* WebLabel;
  QLabel* StatusLabel;
  QCheckBox* ShowOnBootBox; // "Show this form on program bootup"
  QPushButton* OKBtn;
};

// The published texts and settings of the component.
struct TAboutBoxProps {
  QString DeveloperName = "Vantrel";
  QString ProductName;
  QFont ProductFont;
  QString Version;
  QString Description;
  QString EMail;
  QString WebURL;
  QString WebCaption;
  QString Comment = "Loading...";
  QPixmap Picture;
  bool StretchPic = false;
  bool ShowWebb = false;
  int Interval = 2500; // milliseconds; the splash keeps the whole seconds
};

// Whole seconds of the splash interval: 2 for 2500 ms.
int SplashSeconds(int IntervalMs);

class TAboutBoxDlg : public QObject {
  Q_OBJECT
public:
  // Store holds "Settings"/"SplashScreen" (nullptr: AppRegKey()). ParentWidget parents the forms.
  explicit TAboutBoxDlg(QWidget* ParentWidget = nullptr, TSettingsStore* Store = nullptr);
  ~TAboutBoxDlg() override;

  TAboutBoxProps Props;
  // The main application's values: product font Impact (or an installed look-alike) 29 px, the
  // maker's addresses, web line hidden.
  void SetApplicationDefaults();

  // First call: the splash when "SplashScreen" is set (modeless, no web line, status line shown, check
  // box hidden). Later calls: the About box, modal, with the check box (written back to "SplashScreen"
  // when it closes); true when closed with OK. The first call always returns true.
  bool Execute();
  // Waits until the splash's end time has passed, then closes and frees it. Nothing without a splash.
  void CloseSplash();

  TAboutBox* Splash() const { return FSplash.get(); }
  // Milliseconds on Clock at which the splash may close.
  qint64 SplashEnd() const { return FSplashEnd; }

  // Test hooks: a millisecond clock (default: monotonic), a wait of the given milliseconds (default:
  // processes events meanwhile), and how a modal About box is run (default: exec()).
  std::function<qint64()> Clock;
  std::function<void(qint64)> Wait;
  std::function<int(TAboutBox&)> RunModal;

private:
  TSettingsStore& Store() const;
  void Fill(TAboutBox& Box, bool WebLine) const;
  bool ShowAbout();
  QWidget* FParentWidget;
  TSettingsStore* FStore;
  bool FFirst = true;
  std::unique_ptr<TAboutBox> FSplash;
  qint64 FSplashEnd = 0;
};

} // namespace vapra::gui
