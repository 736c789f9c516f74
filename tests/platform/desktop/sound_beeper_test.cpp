#include "platform/desktop/sound_beeper.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vemra {
namespace {

// What the fake sound backend saw, shared with the test across the worker thread.
struct Backend {
  std::atomic<int> made{0};
  std::atomic<int> plays{0};
  std::atomic<bool> available{true};
  std::atomic<bool> playing{false};  // the test says when the sound has ended
  std::atomic<bool> wrongThread{false};
  QThread* testThread = QThread::currentThread();

  // While closed, play() waits, as a sound server that does not answer would.
  std::mutex mutex;
  std::condition_variable cv;
  bool open = true;
  int entered = 0;  // calls of play() begun

  void check() {
    if (QThread::currentThread() == testThread) wrongThread = true;
  }
  void close() {
    std::lock_guard lock(mutex);
    open = false;
  }
  // Waits until the worker is inside play(), ten seconds at most.
  bool waitUntilEntered() {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(10), [this] { return entered > 0; });
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    cv.notify_all();
  }
};

class FakeSound final : public AlertSound {
 public:
  explicit FakeSound(Backend& b) : b_(b) {}
  bool isAvailable() override {
    b_.check();
    return b_.available;
  }
  bool isPlaying() override {
    b_.check();
    return b_.playing;
  }
  void play() override {
    b_.check();
    std::unique_lock lock(b_.mutex);
    ++b_.entered;
    b_.cv.notify_all();
    b_.cv.wait(lock, [this] { return b_.open; });
    ++b_.plays;
  }

 private:
  Backend& b_;
};

class SoundBeeperTest : public ::testing::Test {
 protected:
  SoundBeeper makeBeeper() {
    return SoundBeeper([this] { return second; },
                       [this]() -> std::unique_ptr<AlertSound> {
                         b.check();
                         ++b.made;
                         return std::make_unique<FakeSound>(b);
                       },
                       [this] {
                         if (QThread::currentThread() != b.testThread) b.wrongThread = true;
                         ++bells;
                       });
  }

  // The beep calls of one second with a time at zero: a hundred ticks, and a second
  // time at zero in the same second.
  void burst(SoundBeeper& beeper, double timeNumber = 905) {
    for (int tick = 0; tick < 100; ++tick) {
      beeper.beep(0, timeNumber);
      beeper.beep(3, timeNumber);
    }
  }
  // Lets the worker handle what was posted and delivers the bells it sent back.
  void settle(SoundBeeper& beeper) {
    ASSERT_TRUE(beeper.sync(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
  }

  Backend b;
  qint64 second = 1000;
  int bells = 0;
};

TEST_F(SoundBeeperTest, OneSoundPerBurstNeverRestartedWhilePlaying) {
  SoundBeeper beeper = makeBeeper();
  settle(beeper);
  EXPECT_EQ(b.made, 0) << "no sound backend before the first alert";

  burst(beeper);
  settle(beeper);
  EXPECT_EQ(b.made, 1);
  EXPECT_EQ(b.plays, 1);

  // The next second's burst while the sound still plays: not restarted.
  b.playing = true;
  ++second;
  burst(beeper);
  settle(beeper);
  EXPECT_EQ(b.plays, 1);

  // Once it has ended, the next burst plays again.
  b.playing = false;
  ++second;
  burst(beeper);
  settle(beeper);
  EXPECT_EQ(b.plays, 2);
  EXPECT_EQ(b.made, 1);
  EXPECT_EQ(bells, 0);
  EXPECT_FALSE(b.wrongThread) << "the backend is made and used on the worker thread only";
}

TEST_F(SoundBeeperTest, ATimeNumberOfZeroStaysQuietAndLeavesItsSecondToARealTime) {
  SoundBeeper beeper = makeBeeper();
  burst(beeper, 0);
  settle(beeper);
  EXPECT_EQ(b.plays, 0);
  EXPECT_EQ(b.made, 0);

  // Same second: a real time at zero beside the unset ones still sounds.
  beeper.beep(0, 0);
  beeper.beep(5, 1530);
  beeper.beep(0, 0);
  settle(beeper);
  EXPECT_EQ(b.plays, 1);
}

TEST_F(SoundBeeperTest, NoDeviceRingsTheBellOncePerBurstOnTheBeepingThread) {
  b.available = false;
  SoundBeeper beeper = makeBeeper();
  burst(beeper);
  settle(beeper);
  EXPECT_EQ(bells, 1);
  ++second;
  burst(beeper);
  settle(beeper);
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(b.plays, 0);
  EXPECT_FALSE(b.wrongThread);

  // A sound server that comes back is used again, through a new backend: one that
  // failed once may stay failed.
  b.available = true;
  ++second;
  burst(beeper);
  settle(beeper);
  EXPECT_EQ(b.plays, 1);
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(b.made, 3);
}

TEST_F(SoundBeeperTest, AStalledSoundServerNeitherBlocksTheBeepsNorPilesUpSounds) {
  SoundBeeper beeper = makeBeeper();
  b.close();
  burst(beeper);
  ASSERT_TRUE(b.waitUntilEntered());
  // The worker now hangs inside play(). Ten more seconds of bursts must return at
  // once (were beep() to wait for the worker, this test would never end) and leave
  // at most one request behind.
  for (int i = 0; i < 10; ++i) {
    ++second;
    burst(beeper);
  }
  EXPECT_EQ(b.plays, 0);
  EXPECT_FALSE(beeper.sync(std::chrono::milliseconds(0))) << "a hung worker is not waited for";
  b.release();
  settle(beeper);
  EXPECT_EQ(b.plays, 2) << "the hung request and the one that waited behind it";
}

}  // namespace
}  // namespace vemra
