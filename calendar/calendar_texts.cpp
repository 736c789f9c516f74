#include "calendar/calendar_texts.h"

#include "platform/file_layer.h"

namespace vemra {
namespace {

QString dayText(QDate day) {
  return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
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
