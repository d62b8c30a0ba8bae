#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The MD5 message digest (RFC 1321). The intranet login proves the password by a challenge
// and response made of such digests, and the local user list keeps the password's digest.

struct MD5_CTX {
    std::uint32_t state[4]; // A, B, C, D
    std::uint32_t count[2]; // number of bits, modulo 2^64 (low word first)
    unsigned char buffer[64];
};

void MD5Init(MD5_CTX& context);
void MD5Update(MD5_CTX& context, const unsigned char* input, std::size_t inputLen);
// Takes the digest and overwrites the context with zero bytes.
void MD5Final(unsigned char digest[16], MD5_CTX& context);

// The 16 digest bytes of a text's bytes.
std::array<unsigned char, 16> MD5String(const QByteArray& text);

// Lowercase hexadecimal digest (32 characters) of a text, digested as its UTF-8 bytes up to
// the first zero byte.
QString md5hex(const QString& text);
QString md5hex(const QByteArray& bytes);
