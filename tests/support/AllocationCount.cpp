#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int tCounting = 0;
thread_local long tMade = 0;

}  // namespace

// The program's operator new, counting; in a file of its own, so that no call is inlined where
// the compiler would take free() for a mismatch.
void* operator new(std::size_t bytes) {
  if (tCounting) ++tMade;
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

AllocationCount::AllocationCount() : before_(tMade) { ++tCounting; }
AllocationCount::~AllocationCount() { --tCounting; }
long AllocationCount::made() const { return tMade - before_; }

}  // namespace testing_support
