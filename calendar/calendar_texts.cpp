#include "calendar/calendar_texts.h"

#include "platform/file_layer.h"

namespace vemra {
namespace {

QString dayText(QDate day) {
  return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

// "9:02", or with its day when not `today`: "4月4日 9:02", "2025年12月31日 9:02".
QString momentText(const QDateTime& moment, QDate today) {
  const QString time = moment.time().toString(QStringLiteral("H:mm"));
  const QDate day = moment.date();
  if (day == today) return time;
  if (day.year() == today.year())
    return QStringLiteral("%1月%2日 %3").arg(day.month()).arg(day.day()).arg(time);
  return QStringLiteral("%1 %2").arg(dayText(day), time);
}

QString reasonText(FileError error) {
  switch (error) {
    case FileError::DiskFull:
      return QStringLiteral("ディスクがいっぱいです。");
    case FileError::AccessMode:
      return QStringLiteral("書き込む権限がありません。");
    case FileError::PathNotFound:
      return QStringLiteral("フォルダーがありません。");
    case FileError::AlreadyOpen:
      return QStringLiteral("ほかのプログラムが使っています。");
    case FileError::BadFileName:
      return QStringLiteral("このファイル名は使えません。");
    case FileError::DeviceUnavailable:
    case FileError::DiskNotReady:
      return QStringLiteral("ディスクの読み書きに失敗しました。");
    case FileError::None:
    case FileError::ReadPastEnd:
    case FileError::Unlisted:
      break;
  }
  return QStringLiteral("書き込みに失敗しました。");
}

}  // namespace

QString calendarReadMessage(const CalendarReading& reading, const QString& source) {
  QString why;
  switch (reading.error) {
    case CalendarReadError::None:
      return {};
    case CalendarReadError::BadAddress:
      why = QStringLiteral("読み込めるのは https://、http://、webcal:// のアドレスだけです。");
      break;
    case CalendarReadError::NotFound:
      why = QStringLiteral("カレンダーが見つかりません。");
      break;
    case CalendarReadError::NotAllowed:
      why = QStringLiteral("カレンダーを読む権限がありません。");
      break;
    case CalendarReadError::NotACalendar:
      why = QStringLiteral("カレンダー(iCalendar)ではありません。");
      break;
    case CalendarReadError::TooLarge:
      why = QStringLiteral("カレンダーが大きすぎます(%1 MBまで)。")
                .arg(kMaxCalendarBytes / (1024 * 1024));
      break;
    case CalendarReadError::TimedOut:
      why = QStringLiteral("時間内に応答がありませんでした。");
      break;
    case CalendarReadError::TooManyRedirects:
      why = QStringLiteral("転送(リダイレクト)が多すぎます。");
      break;
    case CalendarReadError::Unreachable:
      why = QStringLiteral("サーバーに接続できません。");
      break;
    case CalendarReadError::ServerAnswer:
      why = QStringLiteral("サーバーの応答は %1 でした。").arg(reading.status);
      break;
    case CalendarReadError::TooComplex:
      why = QStringLiteral("予定が複雑すぎて、時間内に読み込めませんでした。");
      break;
    case CalendarReadError::NoSuchHost:
      why = QStringLiteral("そのサーバーは見つかりません。アドレスを確かめてください。");
      break;
    case CalendarReadError::Refused:
      why = QStringLiteral("サーバーが接続を拒否しました。");
      break;
    case CalendarReadError::Untrusted:
      why = QStringLiteral("安全な接続(TLS)ができません。証明書を確かめてください。");
      break;
    case CalendarReadError::RedirectRefused:
      why =
          QStringLiteral("安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。");
      break;
    case CalendarReadError::HeadersTooLarge:
      why = QStringLiteral("サーバーの応答のヘッダーが大きすぎます。");
      break;
    case CalendarReadError::Undecodable:
      why = QStringLiteral("サーバーの応答を展開できません(圧縮が壊れています)。");
      break;
    case CalendarReadError::NotAFile:
      why = QStringLiteral("ファイルではありません(フォルダーや装置は読みません)。");
      break;
    case CalendarReadError::ReadFailed:
      why = QStringLiteral("ファイルを読めません。");
      break;
    case CalendarReadError::NoAddressLibrary:
      why = QStringLiteral(
          "アドレスから読み込むための libcurl を読み込めません。パッケージ libcurl4 "
          "を確かめてください。");
      break;
  }
  return QStringLiteral("%1: %2").arg(shownCalendarSource(source), why);
}

namespace calendar_text {

QString title() { return QStringLiteral("カレンダー"); }
QString notReadTitle() { return QStringLiteral("カレンダーを読み込めませんでした"); }

QString importFileTitle() { return QStringLiteral("カレンダーから読み込む"); }
QString addressPrompt() {
  return QStringLiteral("カレンダーのアドレス (https://、http://、webcal://):");
}
QString importAddressTitle() { return QStringLiteral("アドレスから読み込む"); }
QString exportFileTitle() { return QStringLiteral("カレンダーに書き出す"); }
QString fileFilter() { return QStringLiteral("iCalendar (*.ics)"); }
QString exportFileName(QDate day) {
  return QStringLiteral("vemra-%1.ics").arg(day.toString(Qt::ISODate));
}

QString noTimedEvents(QDate day) {
  return QStringLiteral("%1には時刻の決まった予定がありません。").arg(dayText(day));
}

QString someLeftOut(QDate day, int taken, int leftOut) {
  return QStringLiteral("%1の予定のうち、最初の%2件を読み込みました。残りの%3件は入りません。")
      .arg(dayText(day))
      .arg(taken)
      .arg(leftOut);
}

QString nothingToExport(QDate day) {
  return QStringLiteral("%1に書き出す予定がありません。").arg(dayText(day));
}

QString menuState(int count, int failed, int waiting, const QDateTime& lastRead, QDate today) {
  if (count == 0) return QStringLiteral("カレンダーはありません");
  if (failed == count) return QStringLiteral("カレンダー: %1 件を読み込めません").arg(count);
  if (failed > 0)
    return QStringLiteral("カレンダー: %1 件中 %2 件を読み込めません").arg(count).arg(failed);
  if (waiting > 0) return QStringLiteral("カレンダー: %1 件、読み込み中…").arg(count);
  if (!lastRead.isValid()) return QStringLiteral("カレンダー: %1 件、読み込み済み").arg(count);
  return QStringLiteral("カレンダー: %1 件、%2 に読み込み済み")
      .arg(count)
      .arg(momentText(lastRead, today));
}

QString settingsTitle() { return QStringLiteral("カレンダーの設定"); }
QString settingsDescription() {
  return QStringLiteral("予定を読み込むカレンダーを追加し、外し、読み込み直します");
}
QString summaryDescription() { return QStringLiteral("すべてのカレンダーの状態"); }
QString sourceHeader() { return QStringLiteral("カレンダー"); }
QString stateHeader() { return QStringLiteral("状態"); }
QString listName() { return QStringLiteral("カレンダーの一覧"); }
QString listDescription() {
  return QStringLiteral("予定を読み込むカレンダーと、それぞれの読み込みの状態");
}
QString addFileButton() { return QStringLiteral("ファイルを追加(&F)…"); }
QString addFileDescription() {
  return QStringLiteral("iCalendar のファイルを選んで、一覧に加えます");
}
QString addAddressButton() { return QStringLiteral("アドレスを追加(&A)…"); }
QString addAddressDescription() {
  return QStringLiteral("カレンダーのアドレスを入力して、一覧に加えます");
}
QString removeButton() { return QStringLiteral("削除(&D)"); }
QString removeDescription() {
  return QStringLiteral("選んだカレンダーを一覧から外します。その予定は時計から消えます");
}
QString readAllButton() { return QStringLiteral("すべて読み込む(&R)"); }
QString readAllDescription() {
  return QStringLiteral("一覧のカレンダーを、今すぐ読み込み直します");
}
QString closeButton() { return QStringLiteral("閉じる"); }
QString closeDescription() { return QStringLiteral("この画面を閉じます"); }
QString addressesLabel() { return QStringLiteral("自分のアドレス(&M):"); }
QString addressesDescription() {
  return QStringLiteral(
      "あなたのメールアドレス。コンマで区切って複数書けます。このアドレスで辞退した招待は時計に"
      "出ません");
}
QString addressesPlaceholder() { return QStringLiteral("name@example.com, name@example.org"); }
QString addressesRefused(const QStringList& refused, int bound) {
  return QStringLiteral("次は保存されていません（メールアドレスでないか、%1 件を超えています）: %2")
      .arg(bound)
      .arg(refused.join(QStringLiteral(", ")));
}
QString addressesRefusedDescription() {
  return QStringLiteral("自分のアドレスのうち、保存されなかったもの");
}
QString showFreeBox() { return QStringLiteral("空き時間の予定も表示(&E)"); }
QString showFreeDescription() {
  return QStringLiteral("「空き時間」とされた予定も、時計に出して知らせます");
}
QString showDeclinedBox() { return QStringLiteral("辞退した予定も表示(&N)"); }
QString showDeclinedDescription() {
  return QStringLiteral("自分のアドレスで辞退した招待も、時計に出して知らせます");
}
QString addFileTitle() { return QStringLiteral("カレンダーのファイルを追加"); }
QString addAddressTitle() { return QStringLiteral("カレンダーのアドレスを追加"); }
QString removeQuestion(const QString& source) {
  return QStringLiteral("%1 を一覧から外しますか?その予定は時計から消えます。")
      .arg(shownCalendarSource(source));
}

QString waitingState() { return QStringLiteral("読み込み中…"); }

QString readState(const QDateTime& readAt, int eventsToday, QDate today) {
  if (!readAt.isValid()) return QStringLiteral("読み込み済み");
  const QString read = QStringLiteral("%1 に読み込み済み").arg(momentText(readAt, today));
  if (readAt.date() != today) return read;
  if (eventsToday == 0) return read + QStringLiteral("・今日の予定なし");
  return read + QStringLiteral("・今日 %1 件").arg(eventsToday);
}

QString failedState(const QString& source, const QString& failure, const QDateTime& since,
                    const QDateTime& readAt, QDate today) {
  QString why = failure;
  const QString named = shownCalendarSource(source) + QStringLiteral(": ");
  if (why.startsWith(named)) why.remove(0, named.size());
  QString text =
      since.isValid()
          ? QStringLiteral("%1 から読み込めません: %2").arg(momentText(since, today), why)
          : QStringLiteral("読み込めません: %1").arg(why);
  if (readAt.isValid())
    text += QStringLiteral("(%1 に読み込んだ予定のまま)").arg(momentText(readAt, today));
  return text;
}

QString refusedLinkText(const QString& link) {
  return QStringLiteral(
             "%1 は、ほかのユーザーが共有のフォルダーに置いたリンクです。"
             "リンクの先には書き出しません。")
      .arg(link);
}

QString danglingLinkText(const QString& link, const QString& missing) {
  return QStringLiteral(
             "%1 は、まだないファイル %2 へのリンクです。リンクの先にファイルを作ることは"
             "しません。作るときは %2 を選んでください。")
      .arg(link, missing);
}

QString notAFileText(const QString& target) {
  return QStringLiteral("%1 はファイルではありません。書き出しません。").arg(target);
}

QString replaceText(const QString& path, const QString& target, bool throughLink) {
  if (!throughLink) return QStringLiteral("%1 はすでにあります。置き換えますか?").arg(target);
  return QStringLiteral("%1 はリンクで、その先のファイル %2 はすでにあります。%2 を置き換えますか?")
      .arg(path, target);
}

// A failure before the rename: nothing of the old file has changed.
QString notWrittenText(const QString& target, FileError error, bool existed) {
  return QStringLiteral("%1 に書き出せません。%2\n%3")
      .arg(target, reasonText(error),
           existed ? QStringLiteral("元のファイルはそのままです。")
                   : QStringLiteral("ファイルは作られていません。"));
}

// The new file is in place, but its name may not survive a power loss.
QString unflushedText(const QString& target, FileError error) {
  return QStringLiteral(
             "%1 に書き出しましたが、フォルダーをディスクに保存できませんでした。%2\n"
             "すぐに電源が切れると、書き出す前の状態に戻ることがあります。")
      .arg(target, reasonText(error));
}

}  // namespace calendar_text
}  // namespace vemra
