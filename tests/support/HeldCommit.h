// A commit to a file on a second thread that stops while it writes, as
// another program's save under way: its temporary file is then beside the
// target, under the name a commit gives it, and locked. It goes on when
// released: to the end, or ended by an error, as a save that breaks off
// (its temporary goes with it).
#pragma once

#include "zip/Exceptions.h"
#include "zip/ZipWriter.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class HeldCommit {
 public:
  explicit HeldCommit(const QString& target, const QByteArray& content = "neu") {
    writer_.AppendEntry(QStringLiteral("a.txt"), std::make_shared<Source>(*this, content),
                        static_cast<std::uint32_t>(content.size()), QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    thread_ = std::thread([this, target] {
      std::string error;
      try {
        writer_.Commit(FolderItem(target), true);
      } catch (const RuntimeException& e) {
        error = e.Message().toStdString();
      } catch (const std::exception& e) {
        error = e.what();
      }
      const std::lock_guard<std::mutex> lock(mutex_);
      error_ = error;
      ended_ = true;
      changed_.notify_all();
    });
  }
  ~HeldCommit() { release(false); }
  HeldCommit(const HeldCommit&) = delete;
  HeldCommit& operator=(const HeldCommit&) = delete;

  // Waits until the commit is held while it writes (true) or has ended
  // before that (false; error() says why).
  bool held() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return writing_ || ended_; });
    return writing_ && !ended_;
  }
  // Lets the commit go on (`breakOff`: it ends with an error) and waits
  // for its end.
  void release(bool breakOff) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      go_ = true;
      breakOff_ = breakOff;
      changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }
  // The commit's error once it has ended; empty when it succeeded.
  QString error() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return QString::fromStdString(error_);
  }

 private:
  class Source : public Readable {
   public:
    Source(HeldCommit& owner, QByteArray content) : owner_(owner), content_(std::move(content)) {}
    qint64 ReadInto(char* dst, qint64 max) override {
      {
        std::unique_lock<std::mutex> lock(owner_.mutex_);
        owner_.writing_ = true;
        owner_.changed_.notify_all();
        owner_.changed_.wait(lock, [this] { return owner_.go_; });
        if (owner_.breakOff_) throw IOException(QStringLiteral("abgebrochen"));
      }
      const qint64 n = std::min<qint64>(max, content_.size() - done_);
      std::memcpy(dst, content_.constData() + done_, static_cast<size_t>(n));
      done_ += n;
      return n;
    }
    bool EndOfFile() override { return done_ >= content_.size(); }

   private:
    HeldCommit& owner_;
    QByteArray content_;
    qint64 done_ = 0;
  };

  PKZip::ZipWriter writer_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool writing_ = false;
  bool ended_ = false;
  bool go_ = false;
  bool breakOff_ = false;
  std::string error_;
};

}  // namespace testsupport
