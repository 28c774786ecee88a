/*
 * Enciphers texts with AES-128 in CBC mode and carries the result as Base64, and undoes both steps
 * in reverse order. Encrypt runs EncryptToBytes and then ToBase64; Decrypt runs FromBase64 and
 * then DecryptBytes. Both directions fetch key and IV from BuildSettings for each message and
 * borrow a cipher context kept per thread. The cipher steps log a failure and return nullopt,
 * while the Base64 functions stay silent and leave the report to their caller.
 */
#include "Framework/Utils/EncryptUtils.h"

#include <array>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

namespace {

// AES-128 uses 16 bytes for the block, the key and the IV alike, so this one constant checks all
// three and sizes the buffers.
constexpr std::size_t kBlockSize = 16;
constexpr std::array<std::uint8_t, 3> kByteOrderMark{0xEF, 0xBB, 0xBF};
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// The OpenSSL error queue is per thread; drain it so the next report does not carry stale entries.
std::string OpenSslError() {
  // Takes the oldest entry of the queue; the others are discarded unread.
  unsigned long code = ERR_get_error();
  std::string text = code ? ERR_error_string(code, nullptr) : "unknown OpenSSL error";
  ERR_clear_error();
  return text;
}

// The key material is checked on each use: the tools may load the settings after first use.
bool KeyMaterial(const unsigned char*& key, const unsigned char*& iv) {
  const auto& k = BuildSettings::CipherKey();
  const auto& i = BuildSettings::CipherIv();
  // Begin and OpenSSL read a full 16 bytes through the bare pointers, so a shorter setting must be
  // stopped here. On failure key and iv are left as they were.
  if (k.size() != kBlockSize || i.size() != kBlockSize) {
    DebugUtils::LogError("Cipher key or IV is not 16 bytes");
    return false;
  }
  key = reinterpret_cast<const unsigned char*>(k.data());
  iv = reinterpret_cast<const unsigned char*>(i.data());
  return true;
}

// One keyed context per thread and direction, set up once: the key schedule is the costly part
// of a short entry, and the record is enciphered entry by entry. Each use resets only the IV.
// A key or IV that changed (the tools load the settings late) keys the context again.
class KeyedContext {
 public:
  explicit KeyedContext(bool encrypt) : encrypt_(encrypt) {}
  // Ready for one message; null (reported by the caller) when OpenSSL refuses.
  EVP_CIPHER_CTX* Begin(const unsigned char* key, const unsigned char* iv) {
    const std::string keyText(reinterpret_cast<const char*>(key), kBlockSize);
    // The context is tested as well as the key, because Drop releases the context but leaves key_
    // filled. The IV is not compared: both paths below load it anew.
    if (!ctx_ || keyText != key_) {
      ctx_.reset(EVP_CIPHER_CTX_new());
      key_.clear();
      if (!ctx_ || EVP_CipherInit_ex(ctx_.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt_ ? 1 : 0) != 1) {
        ctx_.reset();
        return nullptr;
      }
      key_ = keyText;
      return ctx_.get();
    }
    // Null for cipher and key keeps the key schedule already set up. Loading the IV restarts the
    // CBC chain; without it this message would be chained to the previous one.
    if (EVP_CipherInit_ex(ctx_.get(), nullptr, nullptr, nullptr, iv, encrypt_ ? 1 : 0) != 1) {
      ctx_.reset();
      return nullptr;
    }
    return ctx_.get();
  }
  // A failed message leaves the context in an unknown state: the next one starts afresh.
  void Drop() { ctx_.reset(); }

 private:
  bool encrypt_;
  Context ctx_;
  std::string key_;
};

// The returned object belongs to the thread and is released when the thread ends. Callers must not
// free the context that Begin gives them.
KeyedContext& Encrypter() {
  thread_local KeyedContext context(true);
  return context;
}

KeyedContext& Decrypter() {
  thread_local KeyedContext context(false);
  return context;
}

// The inverse of kAlphabet: A gives 0, a gives 26, 0 gives 52. Anything else gives -1, including
// =, which FromBase64 handles before calling this.
int DecodeLetter(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncryptUtils::EncryptToBytes(const std::string& text) {
  const unsigned char* key = nullptr;
  const unsigned char* iv = nullptr;
  if (!KeyMaterial(key, iv)) return std::nullopt;
  EVP_CIPHER_CTX* ctx = Encrypter().Begin(key, iv);
  // Padding adds 1 to 16 bytes, so one extra block is always enough: 5 bytes become 16, and 16
  // bytes become 32. An empty text still yields one block.
  std::vector<std::uint8_t> out(text.size() + kBlockSize);
  int written = 0;
  int tail = 0;
  if (!ctx ||
      EVP_EncryptUpdate(ctx, out.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx, out.data() + written, &tail) != 1) {
    // Begin may have returned null or the message may have stopped halfway; dropping the context
    // covers both, so the next message keys a new one.
    Encrypter().Drop();
    DebugUtils::LogError("Encryption failed: " + OpenSslError());
    return std::nullopt;
  }
  // Update writes the whole blocks and Final the padded last one behind them; together they give
  // the real length.
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

std::optional<std::string> EncryptUtils::Encrypt(const std::string& text) {
  auto bytes = EncryptToBytes(text);
  if (!bytes) return std::nullopt;
  return ToBase64(*bytes);
}

std::optional<std::string> EncryptUtils::DecryptBytes(std::span<const std::uint8_t> bytes) {
  // Ciphertext made with padding is at least one block and a whole number of blocks, so a wrong
  // length is refused before the cipher is touched.
  if (bytes.empty() || bytes.size() % kBlockSize != 0) {
    DebugUtils::LogError(fmt::format("Decryption failed: {} bytes are not whole cipher blocks", bytes.size()));
    return std::nullopt;
  }
  const unsigned char* key = nullptr;
  const unsigned char* iv = nullptr;
  if (!KeyMaterial(key, iv)) return std::nullopt;
  EVP_CIPHER_CTX* ctx = Decrypter().Begin(key, iv);
  // OpenSSL asks for room of one block beyond the input when decrypting with padding; the surplus
  // is cut off below.
  std::string out(bytes.size() + kBlockSize, '\0');
  auto* outData = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int tail = 0;
  // Final checks and strips the padding, so a wrong key or damaged data usually fails here. A
  // success does not prove that the text is intact.
  if (!ctx || EVP_DecryptUpdate(ctx, outData, &written, bytes.data(), static_cast<int>(bytes.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx, outData + written, &tail) != 1) {
    Decrypter().Drop();
    DebugUtils::LogError("Decryption failed: " + OpenSslError());
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written + tail));
  // A leading UTF-8 byte order mark is not part of the text and would, for instance, stop a number
  // from parsing. A text holding only the mark comes back empty.
  if (out.size() >= kByteOrderMark.size() &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), reinterpret_cast<const std::uint8_t*>(out.data())))
    out.erase(0, kByteOrderMark.size());
  return out;
}

std::optional<std::string> EncryptUtils::Decrypt(const std::string& base64) {
  auto bytes = FromBase64(base64);
  if (!bytes) {
    DebugUtils::LogError(fmt::format("Decryption failed: a text of {} characters is not Base64", base64.size()));
    return std::nullopt;
  }
  return DecryptBytes(*bytes);
}

bool EncryptUtils::IsBase64(const std::string& text) { return FromBase64(text).has_value(); }

std::int32_t EncryptUtils::MaskInt(std::int32_t value) { return value ^ BuildSettings::PreferenceMask(); }

std::string EncryptUtils::ToBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form one 24-bit number that is cut into four 6-bit letters: the bytes of "Man"
    // give 19, 22, 5, 46 and so "TWFu".
    std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  // One or two bytes left over are filled up with zero bits and =, so that the length stays a
  // multiple of 4: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (rest > 0) {
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> EncryptUtils::FromBase64(const std::string& text) {
  // The empty text is refused too, which also keeps the two look-backs below within the text.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (text[text.size() - 1] == '=') ++padding;
  if (text[text.size() - 2] == '=') ++padding;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::uint32_t n = 0;
    // The padding count fixes which places of the last group must hold = and which must hold
    // letters. With "ab=c" the count is 1, so the = in the third place is refused.
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int v = 0;
      if (c == '=') {
        // Padding only in the last one or two places of the text.
        if (!last || j < 4 - padding) return std::nullopt;
      } else {
        v = DecodeLetter(c);
        if (v < 0 || (last && j >= 4 - padding)) return std::nullopt;
      }
      // A padding character adds six zero bits, keeping the real letters at the top of the 24-bit
      // number.
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    // Each = in the last group drops one byte: "TQ==" yields one byte and "TWE=" two.
    if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}
