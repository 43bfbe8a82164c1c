#pragma once
// SHA-256, so a reference run's hashes are the ones sha256sum gives for the files the program
// writes with --trace and --dump.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkoran {

class Sha256 {
  public:
    Sha256();
    void add(std::string_view bytes);
    // The digest in lower-case hex; the object is spent afterwards.
    std::string hex();

  private:
    void block(const unsigned char* p);

    std::array<std::uint32_t, 8> h_;
    std::array<unsigned char, 64> buf_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;  // bytes added
};

std::string sha256_hex(std::string_view bytes);

}  // namespace velkoran
