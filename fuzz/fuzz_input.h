#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Turns libFuzzer's bytes into what a target needs. Taking from an exhausted input
// gives zeros and empty texts, so every input is a valid case.
namespace vemra::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  size_t remaining() const { return size_ - pos_; }

  uint8_t byte();
  // A whole number from `low` to `high`, both included.
  int number(int low, int high);
  // The rest of the input, as raw bytes.
  QByteArray rest();

  // A text of at most `maxUnits` UTF-16 units, read in one of three ways chosen by the
  // next byte: as UTF-8; as raw UTF-16 units (lone surrogates and every other unit
  // included); or one character a byte from the characters numbers and times are
  // typed with (ASCII and full-width digits, signs, points and spaces, a few letters),
  // which keeps the fuzzer near the paths where numbers are read.
  QString text(qsizetype maxUnits);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace vemra::fuzz
