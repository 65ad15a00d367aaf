// Counting the allocations a piece of code makes (operator new, on the counting thread): a test
// program that uses it gets the counting operator new of tests/support/AllocationCount.cpp.
#pragma once

namespace testing_support {

// Counts the allocations made on this thread while it lives.
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long made() const;

 private:
  long before_;
};

}  // namespace testing_support
