#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int tCounting = 0;
thread_local long tMade = 0;

}  // namespace

// The program's operators new and delete (all but the aligned ones, left as they are), counting;
// in a file of their own, so that no call is inlined where the compiler would take free() for a
// mismatch.
namespace {
void* allocate(std::size_t bytes) {
  if (tCounting) ++tMade;
  return std::malloc(bytes ? bytes : 1);
}
}  // namespace

void* operator new(std::size_t bytes) {
  if (void* p = allocate(bytes)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
  if (void* p = allocate(bytes)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testing_support {

AllocationCount::AllocationCount() : before_(tMade) { ++tCounting; }
AllocationCount::~AllocationCount() { --tCounting; }
long AllocationCount::made() const { return tMade - before_; }

}  // namespace testing_support
