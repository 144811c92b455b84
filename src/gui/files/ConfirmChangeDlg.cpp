#include "gui/files/ConfirmChangeDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace vapra::gui {

namespace {

QString MemoText(const std::vector<std::string>& Lines) {
  QStringList list;
  for (const auto& line : Lines) list << QString::fromStdString(line);
  return list.join('\n');
}

QPlainTextEdit* Memo(QWidget* Parent, const char* Name) {
  auto* memo = new QPlainTextEdit(Parent);
  memo->setObjectName(Name);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint) {
  auto* btn = new QPushButton(Caption, Parent);
  btn->setObjectName(Name);
  btn->setToolTip(Hint);
  btn->setAutoDefault(false);
  return btn;
}

} // namespace

TConfirmChangeDlg::TConfirmChangeDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ConfirmChangeDlg");
  setWindowTitle("Install notice");
  LaterBtn = Button(this, "LaterBtn", "&Decide later", "Decide all later");
  AllBtn = Button(this, "AllBtn", "&Accept All", "Accept all installed data");
  Splitter = new QSplitter(Qt::Vertical, this);
  auto* userPane = new QWidget(Splitter);
  UserBtn = Button(userPane, "UserBtn", "Keep your data", "Keep your data and ignore installed data");
  UserMemo = Memo(userPane, "UserMemo");
  auto* vswPane = new QWidget(Splitter);
  VSWBtn = Button(vswPane, "VSWBtn", "Use install data", "Replace your data with install data");
  VSWBtn->setDefault(true);
  VSWMemo = Memo(vswPane, "VSWMemo");

  auto* top = new QHBoxLayout;
  top->addWidget(LaterBtn);
  top->addWidget(AllBtn);
  top->addStretch();
  auto* userLayout = new QVBoxLayout(userPane);
  userLayout->setContentsMargins(0, 0, 0, 0);
  userLayout->addWidget(UserBtn, 0, Qt::AlignLeft);
  userLayout->addWidget(UserMemo);
  auto* vswLayout = new QVBoxLayout(vswPane);
  vswLayout->setContentsMargins(0, 0, 0, 0);
  vswLayout->addWidget(VSWBtn, 0, Qt::AlignLeft);
  vswLayout->addWidget(VSWMemo);
  Splitter->addWidget(userPane);
  Splitter->addWidget(vswPane);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Splitter, 1);
  resize(520, 440);

  connect(LaterBtn, &QPushButton::clicked, this, [this] { Choose(caDecideLater); });
  connect(AllBtn, &QPushButton::clicked, this, [this] { Choose(caAcceptAll); });
  connect(UserBtn, &QPushButton::clicked, this, [this] { Choose(caKeepUser); });
  connect(VSWBtn, &QPushButton::clicked, this, [this] { Choose(caUseInstall); });
}

void TConfirmChangeDlg::SetConflict(const TMergeConflict& Conflict) {
  setWindowTitle("Install notice: " + QString::fromStdString(Conflict.DataFileName));
  UserMemo->setPlainText(MemoText(Conflict.UserLines));
  VSWMemo->setPlainText(MemoText(Conflict.InstallLines));
}

TConfirmAnswer TConfirmChangeDlg::Ask(const TMergeConflict& Conflict) {
  SetConflict(Conflict);
  // Escape (reject) and closing the window both mean decide later.
  FAnswer = caDecideLater;
  exec();
  return FAnswer;
}

void TConfirmChangeDlg::Choose(TConfirmAnswer Answer) {
  FAnswer = Answer;
  done(Answer == caDecideLater ? QDialog::Rejected : QDialog::Accepted);
}

TConfirmChange DialogConfirm(QWidget* Parent) {
  // Owned by the callback; a parent that goes first takes the dialog with it. Each data file gets a
  // fresh dialog: the one of the previous file is freed when the next file's first conflict comes.
  struct THolder {
    QPointer<TConfirmChangeDlg> Dialog;
    std::string DataFileName;
    ~THolder() { delete Dialog.data(); }
  };
  auto holder = std::make_shared<THolder>();
  return [holder, Parent](const TMergeConflict& Conflict) {
    if (holder->Dialog && holder->DataFileName != Conflict.DataFileName) delete holder->Dialog.data();
    if (!holder->Dialog) holder->Dialog = new TConfirmChangeDlg(Parent);
    holder->DataFileName = Conflict.DataFileName;
    return holder->Dialog->Ask(Conflict);
  };
}

} // namespace vapra::gui
