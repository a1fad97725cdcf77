// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window to PNG files, for the README and for checking the
// layout by eye: varnok-screenshots OUTPUT_DIR [SCALE]. Runs on any Qt
// platform; the offscreen one needs no display.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/CountWindow.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/Messages.h"
#include "ui/ModalHost.h"
#include "ui/Notices.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/Questions.h"
#include "ui/SlotEditor.h"
#include "ui/Toolkit.h"

namespace {

// Shows nothing: the screenshots are taken of windows built directly.
class NoModalHost final : public varnok::ui::ModalHost {
 public:
  void ShowModal(QDialog& /*window*/) override {}
};

bool Save(QWidget& window, const QString& directory, const QString& name, int scale) {
  window.show();
  QApplication::processEvents();
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString file = QDir(directory).filePath(name + suffix + QStringLiteral(".png"));
  const bool ok = window.grab().save(file);
  std::cout << (ok ? "wrote " : "FAILED ") << qPrintable(file) << "\n";
  window.hide();
  return ok;
}

// The editor with one slot's search open: the window and the search popup
// drawn together where the screen shows them, since a grab of the window
// leaves out its popups.
bool SaveSearch(varnok::ui::Form2& editor, const QString& directory, int scale) {
  editor.show();
  QApplication::processEvents();
  auto* slot = qobject_cast<varnok::ui::SlotEditor*>(editor.boxEditor(2));
  if (slot == nullptr) {
    return false;
  }
  slot->setFocus();
  // What an input method commits for "ふぃるむ": four codes share the name.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ふぃるむ"));
  QApplication::sendEvent(slot, &commit);
  QApplication::processEvents();
  QWidget* popup = slot->searchPopup();
  if (popup == nullptr || !popup->isVisible()) {
    return false;
  }
  const QPixmap window = editor.grab();
  const QPixmap search = popup->grab();
  const QRect windowPlace(editor.mapToGlobal(QPoint(0, 0)), editor.size());
  const QRect searchPlace = popup->geometry();
  const QRect both = windowPlace.united(searchPlace);
  const qreal ratio = window.devicePixelRatio();
  QPixmap canvas(both.size() * ratio);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.drawPixmap(windowPlace.topLeft() - both.topLeft(), window);
    painter.drawPixmap(searchPlace.topLeft() - both.topLeft(), search);
  }
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString file = QDir(directory).filePath(QStringLiteral("form2-search") + suffix + QStringLiteral(".png"));
  const bool ok = canvas.save(file);
  std::cout << (ok ? "wrote " : "FAILED ") << qPrintable(file) << "\n";
  popup->hide();
  editor.hide();
  return ok;
}

// A window with a tooltip: a grab leaves tooltips out, so the text is drawn
// as the platform draws tooltips, in their palette and frame, at `at` in
// the window; with `above`, its bottom at `at`, as the chooser places a
// save's tip above the entry.
bool SaveWithTip(QWidget& window, const QString& text, QPoint at, const QString& directory, const QString& name,
                 int scale, bool above = false) {
  window.show();
  QApplication::processEvents();
  QLabel tip(text);
  tip.setPalette(QToolTip::palette());
  tip.setAutoFillBackground(true);
  tip.setFrameShape(QFrame::Box);
  tip.setMargin(3);
  tip.setFont(QToolTip::font());
  tip.adjustSize();
  const QPixmap shot = window.grab();
  const QPixmap tipPixmap = tip.grab();
  if (above) {
    at.ry() -= tip.height();
  }
  // Kept inside the picture, as a tooltip stays on the screen.
  at.setX(std::max(0, std::min(at.x(), window.width() - tip.width())));
  at.setY(std::max(0, at.y()));
  QPixmap canvas = shot;
  {
    QPainter painter(&canvas);
    painter.drawPixmap(at, tipPixmap);
  }
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString file = QDir(directory).filePath(name + suffix + QStringLiteral(".png"));
  const bool ok = canvas.save(file);
  std::cout << (ok ? "wrote " : "FAILED ") << qPrintable(file) << "\n";
  window.hide();
  return ok;
}

// The editor with a slot's tooltip just below the slot.
bool SaveTooltip(varnok::ui::Form2& editor, QWidget& slot, const QString& directory, const QString& name, int scale) {
  editor.show();
  QApplication::processEvents();
  return SaveWithTip(editor, slot.toolTip(), slot.mapTo(&editor, QPoint(slot.width() / 3, slot.height() + 2)),
                     directory, name, scale);
}

// The editor during a drag: carried slot 4 held over box slot 12, which is
// framed as the place it would go, and the slot's picture under the
// pointer, as the platform draws a drag; a grab of the window leaves that
// picture out, so it is drawn over it.
bool SaveDrag(varnok::ui::Form2& editor, const QString& directory, int scale) {
  editor.show();
  QApplication::processEvents();
  auto* from = qobject_cast<varnok::ui::SlotEditor*>(editor.carriedEditor(3));
  auto* onto = qobject_cast<varnok::ui::SlotEditor*>(editor.boxEditor(11));
  if (from == nullptr || onto == nullptr) {
    return false;
  }
  onto->SetDropMark(true);
  QApplication::processEvents();
  QPixmap canvas = editor.grab();
  const QPixmap held = from->grab();
  const QPoint pointer = onto->mapTo(&editor, QPoint(onto->width() / 2, onto->height() / 2 + 4));
  {
    QPainter painter(&canvas);
    constexpr qreal kHeldOpacity = 0.7;
    painter.setOpacity(kHeldOpacity);
    painter.drawPixmap(pointer - QPoint(from->width() / 2, from->height() / 2) + QPoint(12, 10), held);
  }
  onto->SetDropMark(false);
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString file = QDir(directory).filePath(QStringLiteral("form2-drag") + suffix + QStringLiteral(".png"));
  const bool ok = canvas.save(file);
  std::cout << (ok ? "wrote " : "FAILED ") << qPrintable(file) << "\n";
  editor.hide();
  return ok;
}

// The small windows, each in the language now in place; `suffix` tells the
// English pictures from the Japanese ones. The failures are worded by the
// shared catalogue, as the windows word them.
bool SaveSmallWindows(varnok::ui::Form2& editor, varnok::ui::Form1& chooser, varnok::Language language,
                      const QString& countLabel, const QString& suffix, const QString& out, int scale) {
  bool ok = true;
  varnok::ui::CountWindow count(&editor, countLabel, 15);
  ok = Save(count, out, QStringLiteral("count") + suffix, scale) && ok;
  varnok::ui::CloseQuestion closeQuestion(&editor, 3, 2);
  ok = Save(closeQuestion, out, QStringLiteral("close-question") + suffix, scale) && ok;
  varnok::ui::SaveQuestion saveQuestion(&editor, 3);
  ok = Save(saveQuestion, out, QStringLiteral("save-question") + suffix, scale) && ok;
  varnok::ui::Form4 saved(&editor);
  ok = Save(saved, out, QStringLiteral("form4") + suffix, scale) && ok;
  varnok::ui::Form5 about(&editor);
  ok = Save(about, out, QStringLiteral("form5") + suffix, scale) && ok;
  varnok::ui::Form6 warning(&editor);
  ok = Save(warning, out, QStringLiteral("form6") + suffix, scale) && ok;
  varnok::SaveResult tooShort{varnok::SaveError::TooShort, {}};
  tooShort.fileSize = 1000;
  varnok::ui::Form7 loadFailed(&chooser, varnok::ui::LoadFailureMessage(tooShort, language),
                               varnok::ui::FailureDetail(tooShort, language));
  ok = Save(loadFailed, out, QStringLiteral("form7") + suffix, scale) && ok;
  // A refusal as the system gives it: the call and its cause, which the
  // detail line says in our own words.
  varnok::SaveResult denied{varnok::SaveError::AccessDenied, {}};
  denied.system = varnok::SystemCause::NoRights;
  denied.call = "open";
  varnok::ui::Form8 saveFailed(&editor, varnok::ui::SaveFailureMessage(denied, language),
                               varnok::ui::FailureDetail(denied, language));
  ok = Save(saveFailed, out, QStringLiteral("form8") + suffix, scale) && ok;
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::cerr << "usage: varnok-screenshots OUTPUT_DIR [SCALE]\n";
    return 2;
  }
  const int scale = argc > 2 ? static_cast<int>(std::strtol(argv[2], nullptr, 10)) : 1;
  if (scale > 1) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  }
  QApplication app(argc, argv);
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());
  varnok::ui::InstallFocusRing();
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);

  QTemporaryDir demo;
  const QString savePath = demo.filePath(QStringLiteral("SAVE01.BIOHAZARD2"));
  const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("varnok-demo-save"));
  // Started directly, not through a shell: cmd.exe would take the quotes
  // around two paths apart.
  if (QProcess::execute(generator, {savePath}) != 0) {
    std::cerr << "varnok-screenshots: could not write the demo save\n";
    return 1;
  }

  varnok::ProgramState state;
  // Japanese first, as a Japanese system starts it, with Qt's own texts.
  varnok::ui::UseLanguage(app, state, varnok::Language::Japanese);
  const auto files = varnok::MakePlatformFileAccess();
  NoModalHost host;
  bool ok = true;

  varnok::ui::Form1 chooser(state, *files, host);
  chooser.SetDirectory(demo.path());
  chooser.ChooseFile(demo.path(), QStringLiteral("SAVE01.BIOHAZARD2"));
  ok = Save(chooser, out, QStringLiteral("form1"), scale) && ok;
  // The chosen save's tooltip: what it carries, when it was written and how
  // full its box is, above the entry so that the entries below stay seen.
  if (auto* saves = chooser.findChild<QListWidget*>(QStringLiteral("File1")); saves != nullptr && saves->count() > 0) {
    QListWidgetItem* item = saves->item(0);
    saves->setCurrentItem(item);
    chooser.show();
    QApplication::processEvents();
    const QPoint entryTop = saves->viewport()->mapTo(&chooser, saves->visualItemRect(item).topLeft());
    ok = SaveWithTip(chooser, item->toolTip(), entryTop - QPoint(0, 2), out, QStringLiteral("form1-tooltip"), scale,
                     true) &&
         ok;
  }

  state.savePath = savePath.toStdString();
  varnok::ui::Form2 editor(&chooser, state, *files, host);
  ok = editor.Load().ok() && ok;
  ok = Save(editor, out, QStringLiteral("form2"), scale) && ok;
  ok = SaveSearch(editor, out, scale) && ok;
  ok = SaveDrag(editor, out, scale) && ok;

  // The editor in use: a box name applied (bold: not saved yet), another
  // picked but not applied (tinted), and a refused carried apply (the broken
  // pair underlined, its pick still tinted). A window of its own, without a
  // parent, so that it can be the active one and show the focus ring.
  varnok::ui::Form2 inUse(nullptr, state, *files, host);
  ok = inUse.Load().ok() && ok;
  inUse.boxEditor(5)->setCurrentIndex(24);
  inUse.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  inUse.boxEditor(0)->setCurrentIndex(23);
  inUse.carriedEditor(2)->setCurrentIndex(17);
  inUse.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  inUse.show();
  inUse.activateWindow();
  // The focus ring is drawn only in the active window.
  for (int i = 0; i < 100 && !inUse.isActiveWindow(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  inUse.boxEditor(6)->setFocus();
  ok = Save(inUse, out, QStringLiteral("form2-cues"), scale) && ok;
  inUse.boxEditor(0)->setFocus();
  ok = SaveTooltip(inUse, *inUse.boxEditor(0), out, QStringLiteral("form2-tooltip"), scale) && ok;
  inUse.show();
  inUse.OpenContextMenu(inUse.boxEditor(5));
  if (QMenu* menu = inUse.contextMenu()) {
    ok = Save(*menu, out, QStringLiteral("slot-menu"), scale) && ok;
  }
  inUse.OpenContextMenu(inUse.boxEditor(0));
  if (QMenu* menu = inUse.contextMenu()) {
    ok = Save(*menu, out, QStringLiteral("slot-menu-pending"), scale) && ok;
  }
  inUse.hide();

  // Names told apart: one of the four ﾌｨﾙﾑ waiting in a slot, with its
  // tooltip, and a long name shortened beside its count so that its part
  // in brackets stays in sight.
  varnok::ui::Form2 names(nullptr, state, *files, host);
  ok = names.Load().ok() && ok;
  names.boxEditor(8)->setCurrentIndex(11);
  names.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  names.boxEditor(9)->setCurrentIndex(9);
  names.boxEditor(10)->setCurrentIndex(66);
  names.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  names.boxEditor(20)->setCurrentIndex(68);
  ok = SaveTooltip(names, *names.boxEditor(20), out, QStringLiteral("form2-film"), scale) && ok;
  ok = Save(names, out, QStringLiteral("form2-names"), scale) && ok;

  // An apply that moved items says so beside the menu: a weapon pair put
  // in 3 and 4 goes to 1 and 2.
  varnok::ui::Form2 moved(nullptr, state, *files, host);
  ok = moved.Load().ok() && ok;
  for (std::size_t slot = 0; slot < 8; ++slot) {
    moved.carriedEditor(slot)->setCurrentIndex(0);
  }
  moved.carriedEditor(2)->setCurrentIndex(17);
  moved.carriedEditor(3)->setCurrentIndex(17);
  moved.carriedEditor(4)->setCurrentIndex(20);
  moved.show();
  QApplication::processEvents();
  moved.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ok = Save(moved, out, QStringLiteral("form2-moved"), scale) && ok;

  ok = SaveSmallWindows(editor, chooser, varnok::Language::Japanese, QStringLiteral("所持アイテム 3：ﾊﾝﾄﾞｶﾞﾝ"), {}, out,
                        scale) &&
       ok;

  // The same windows in English, switched to as the language menu does: the
  // chooser and the editor retranslate themselves, the others are built in
  // the language now in place.
  if (!varnok::ui::UseLanguage(app, state, varnok::Language::English)) {
    std::cerr << "varnok-screenshots: the English translation could not be loaded\n";
    return 1;
  }
  ok = Save(chooser, out, QStringLiteral("form1-en"), scale) && ok;
  ok = Save(editor, out, QStringLiteral("form2-en"), scale) && ok;
  ok = SaveSmallWindows(editor, chooser, varnok::Language::English, QStringLiteral("carried 3: Handgun, Leon's"),
                        QStringLiteral("-en"), out, scale) &&
       ok;
  return ok ? 0 : 1;
}
