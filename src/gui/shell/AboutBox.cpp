#include "gui/shell/AboutBox.h"

#include "gui/platform/DesktopLook.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/AppFolders.h"
#include "core/platform/VersionInfo.h"

namespace vapra::gui {

namespace {

constexpr const char* SettingsSection = "Settings";
constexpr const char* SplashKey = "SplashScreen";

QLabel* Label(QWidget* Parent, const char* Name) {
  auto* label = new QLabel(Parent);
  label->setObjectName(Name);
  return label;
}

qint64 MonotonicMs() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer.elapsed();
}

void WaitProcessingEvents(qint64 Ms) {
  const QDeadlineTimer deadline(Ms);
  while (!deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents,
                                    static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
}

} // namespace

int SplashSeconds(int IntervalMs) {
  return IntervalMs / 1000;
}

TAboutBox::TAboutBox(QWidget* Parent) : QDialog(Parent) {
  setObjectName("AboutBox");
  PictureLabel = Label(this, "PictureLabel");
  ProductLabel = Label(this, "ProductLabel");
  VersionLabel = Label(this, "VersionLabel");
  DescriptionLabel = Label(this, "DescriptionLabel");
  DescriptionLabel->setWordWrap(true);
  DeveloperLabel = Label(this, "DeveloperLabel");
  EMailLabel = new TURLLabel(this);
  EMailLabel->setObjectName("EMailLabel");
  WebLine = new QWidget(this);
  WebLine->setObjectName("WebLine");
  WebLabel = new TURLLabel(WebLine);
  WebLabel->setObjectName("WebLabel");
  StatusLabel = Label(this, "StatusLabel");
  ShowOnBootBox = new QCheckBox("Show this form on program bootup", this);
  ShowOnBootBox->setObjectName("ShowOnBootBox");
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);

  auto* webLayout = new QHBoxLayout(WebLine);
  webLayout->setContentsMargins(0, 0, 0, 0);
  webLayout->addWidget(WebLabel);
  webLayout->addStretch();
  auto* texts = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(ProductLabel), static_cast<QWidget*>(VersionLabel),
                     static_cast<QWidget*>(DescriptionLabel), static_cast<QWidget*>(DeveloperLabel),
                     static_cast<QWidget*>(EMailLabel), WebLine})
    texts->addWidget(w);
  texts->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(PictureLabel, 0, Qt::AlignTop);
  body->addLayout(texts, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ShowOnBootBox);
  bottom->addStretch();
  bottom->addWidget(OKBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(StatusLabel);
  layout->addLayout(bottom);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBoxDlg::TAboutBoxDlg(QWidget* ParentWidget, TSettingsStore* Store)
    : QObject(ParentWidget), FParentWidget(ParentWidget), FStore(Store) {
  Clock = MonotonicMs;
  Wait = WaitProcessingEvents;
  RunModal = [](TAboutBox& Box) { return Box.exec(); };
}

TAboutBoxDlg::~TAboutBoxDlg() = default;

void TAboutBoxDlg::SetApplicationDefaults() {
  const TVerInfoRes info(CompiledVersionResource());
  Props.DeveloperName = "Vantrel";
  Props.ProductName = QString::fromStdString(info.FileDescription());
  Props.ProductFont = ProductNameFont(29);
  Props.Version = QString::fromStdString(info.FileVersionText());
  Props.EMail = MakerEMail;
  Props.WebURL = MakerWebURL;
  Props.WebCaption = MakerWebURL;
  Props.Comment = "Loading...";
  Props.StretchPic = false;
  Props.ShowWebb = false;
  Props.Interval = 2500;
}

void TAboutBoxDlg::Fill(TAboutBox& Box, bool WebLine) const {
  Box.setWindowTitle("About " + Props.ProductName);
  Box.ProductLabel->setText(Props.ProductName);
  Box.ProductLabel->setFont(Props.ProductFont);
  QPalette pal = Box.ProductLabel->palette();
  pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
  Box.ProductLabel->setPalette(pal);
  Box.VersionLabel->setText("Version " + Props.Version);
  Box.DescriptionLabel->setText(Props.Description);
  Box.DeveloperLabel->setText(Props.DeveloperName);
  Box.EMailLabel->setText(Props.EMail);
  Box.EMailLabel->SetURL("mailto:" + Props.EMail);
  Box.WebLabel->setText(Props.WebCaption);
  Box.WebLabel->SetURL("http://" + Props.WebURL);
  Box.WebLine->setVisible(WebLine);
  Box.StatusLabel->setText(Props.Comment);
  Box.PictureLabel->setScaledContents(Props.StretchPic);
  Box.PictureLabel->setPixmap(Props.Picture);
  Box.PictureLabel->setVisible(!Props.Picture.isNull());
}

TSettingsStore& TAboutBoxDlg::Store() const {
  return FStore ? *FStore : AppRegKey();
}

bool TAboutBoxDlg::Execute() {
  if (!FFirst) return ShowAbout();
  FFirst = false;
  if (!Store().ReadBool(SettingsSection, SplashKey, false)) return true;
  FSplash = std::make_unique<TAboutBox>();
  Fill(*FSplash, false);
  FSplash->StatusLabel->show();
  FSplash->ShowOnBootBox->hide();
  FSplash->show();
  FSplashEnd = Clock() + qint64(SplashSeconds(Props.Interval)) * 1000;
  return true;
}

bool TAboutBoxDlg::ShowAbout() {
  TAboutBox box(FParentWidget);
  Fill(box, Props.ShowWebb);
  box.StatusLabel->hide();
  box.ShowOnBootBox->show();
  box.ShowOnBootBox->setChecked(Store().ReadBool(SettingsSection, SplashKey, false));
  const int result = RunModal(box);
  Store().WriteBool(SettingsSection, SplashKey, box.ShowOnBootBox->isChecked());
  return result == QDialog::Accepted;
}

void TAboutBoxDlg::CloseSplash() {
  if (!FSplash) return;
  const qint64 remaining = FSplashEnd - Clock();
  if (remaining > 0) Wait(remaining);
  FSplash->close();
  FSplash.reset();
}

} // namespace vapra::gui
