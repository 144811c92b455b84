#include "gui/forms/FormDialogs.h"

#include "core/platform/MessageSink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace vapra::gui {

TAnswer MessageBoxConfirm(QWidget* parent, const QString& text) {
  // A question may break its line with a bare carriage return, which a label does not show as a break.
  QString shown = text;
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  const auto b =
      QMessageBox::question(parent, QApplication::applicationDisplayName(), shown,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (b == QMessageBox::Yes) return TAnswer::Yes;
  if (b == QMessageBox::No) return TAnswer::No;
  return TAnswer::Cancel;
}

QString QtFileFilter(const QString& pairs) {
  const QStringList items = pairs.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
    QString patterns = items[i + 1];
    patterns.replace(';', ' ');
    QString description = items[i];
    const QString tail = " (" + patterns + ")";
    const QString tailAsGiven = " (" + items[i + 1] + ")";
    if (description.endsWith(tailAsGiven)) description.chop(tailAsGiven.size());
    filters << description + tail;
  }
  return filters.join(";;");
}

namespace {

QString RunFileDialog(QWidget* parent, const TFileDialogSetup& setup, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, setup.Title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!setup.Filter.isEmpty()) dialog.setNameFilter(QtFileFilter(setup.Filter));
  QString ext = setup.DefaultExt;
  if (ext.startsWith('.')) ext.remove(0, 1);
  if (!ext.isEmpty()) dialog.setDefaultSuffix(ext);
  const QFileInfo start(setup.FileName);
  if (!setup.FileName.isEmpty() && start.isAbsolute()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  } else {
    if (!setup.InitialDir.isEmpty()) dialog.setDirectory(setup.InitialDir);
    if (!setup.FileName.isEmpty()) dialog.selectFile(setup.FileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

} // namespace

QString ShowOpenFileDialog(QWidget* parent, const TFileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

QString ShowSaveFileDialog(QWidget* parent, const TFileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptSave);
}

int ExecDialog(QDialog& dialog) {
  return dialog.exec();
}

bool DesktopOpenUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

QString FindHelpPage(const QString& Folder, const QString& Name) {
  const QDir dir(Folder);
  if (Name.isEmpty() || !dir.exists()) return {};
  if (QFileInfo(dir.filePath(Name)).isFile()) return dir.filePath(Name);
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& f : files)
    if (f.compare(Name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return {};
}

void OpenHelpPage(const TUrlOpener& Open, const QString& Folder, const QString& Name) {
  const QString page = FindHelpPage(Folder, Name);
  if (page.isEmpty()) {
    ShowMessage("Help page not found: " + QDir(Folder).filePath(Name).toStdString());
    return;
  }
  if (Open && !Open(QUrl::fromLocalFile(page)))
    ShowMessage("No program on this desktop opens the help page " + page.toStdString());
}

void OpenUrlOrSay(const TUrlOpener& Open, const QUrl& Url) {
  if (Open && !Open(Url)) ShowMessage("No program on this desktop opens " + Url.toString().toStdString());
}

void TMessageBoxSink::ShowMessage(const std::string& text) {
  QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                           QString::fromStdString(text));
}

} // namespace vapra::gui
