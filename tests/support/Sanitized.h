#pragma once

// Whether the tests run under AddressSanitizer (scripts/test.sh --sanitize). It reserves
// terabytes of address space for its shadow memory and takes over the heap, so a test of an
// address-space limit or of the heap's own figures cannot work there.
#if defined(__SANITIZE_ADDRESS__)
#define ZELVOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVOR_SANITIZED 1
#endif
#endif
#ifndef ZELVOR_SANITIZED
#define ZELVOR_SANITIZED 0
#endif
