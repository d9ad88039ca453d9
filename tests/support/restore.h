#pragma once
// A global that a test changes, put back at the end of it as it was.

#include <utility>

// One variable, saved when the guard is made and restored when it goes.
template <typename T>
class TRestore {
 public:
  explicit TRestore(T& variable) : variable_(variable), saved_(variable) {}
  ~TRestore() { variable_ = std::move(saved_); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& variable_;
  T saved_;
};
