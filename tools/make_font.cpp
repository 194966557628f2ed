// Writes the game's 8x8 font source: the glyph of each code page 437 byte taken from a PSF
// console font (already decompressed) through the font's Unicode table.
// Usage: make_font FONT.psf OUTPUT.cpp
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Font {
    int glyphCount = 0;
    int glyphBytes = 0;
    int height = 0;
    int width = 0;
    std::vector<std::uint8_t> glyphs;
    std::map<char32_t, int> glyphOf;  // first glyph listed for each single character
};

std::uint32_t little32(const std::vector<std::uint8_t>& data, std::size_t at) {
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

bool readPsf1(const std::vector<std::uint8_t>& data, Font& font) {
    const int mode = data[2];
    font.glyphCount = (mode & 0x01) != 0 ? 512 : 256;
    font.glyphBytes = data[3];
    font.height = data[3];
    font.width = 8;
    const std::size_t glyphsEnd = 4 + static_cast<std::size_t>(font.glyphCount * font.glyphBytes);
    if ((mode & 0x02) == 0 || data.size() < glyphsEnd) {
        std::cerr << "make_font: the font has no Unicode table or is cut short\n";
        return false;
    }
    font.glyphs.assign(data.begin() + 4, data.begin() + static_cast<long>(glyphsEnd));
    std::size_t at = glyphsEnd;
    for (int glyph = 0; glyph < font.glyphCount && at + 1 < data.size(); ++glyph) {
        bool inSequence = false;
        while (at + 1 < data.size()) {
            const char32_t value = data[at] | (data[at + 1] << 8);
            at += 2;
            if (value == 0xFFFF) {
                break;
            }
            if (value == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                font.glyphOf.emplace(value, glyph);
            }
        }
    }
    return true;
}

// Decodes one UTF-8 character of a PSF2 table entry.
char32_t decodeUtf8(const std::vector<std::uint8_t>& data, std::size_t& at) {
    const std::uint8_t lead = data[at++];
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t value = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
    while (more-- > 0 && at < data.size()) {
        value = (value << 6) | (data[at++] & 0x3F);
    }
    return value;
}

bool readPsf2(const std::vector<std::uint8_t>& data, Font& font) {
    const std::uint32_t headerSize = little32(data, 8);
    const std::uint32_t flags = little32(data, 12);
    font.glyphCount = static_cast<int>(little32(data, 16));
    font.glyphBytes = static_cast<int>(little32(data, 20));
    font.height = static_cast<int>(little32(data, 24));
    font.width = static_cast<int>(little32(data, 28));
    const std::size_t glyphsEnd = headerSize + static_cast<std::size_t>(font.glyphCount) * static_cast<std::size_t>(font.glyphBytes);
    if ((flags & 1U) == 0 || data.size() < glyphsEnd) {
        std::cerr << "make_font: the font has no Unicode table or is cut short\n";
        return false;
    }
    font.glyphs.assign(data.begin() + headerSize, data.begin() + static_cast<long>(glyphsEnd));
    std::size_t at = glyphsEnd;
    for (int glyph = 0; glyph < font.glyphCount && at < data.size(); ++glyph) {
        bool inSequence = false;
        while (at < data.size()) {
            const std::uint8_t byte = data[at];
            if (byte == 0xFF) {
                ++at;
                break;
            }
            if (byte == 0xFE) {
                ++at;
                inSequence = true;
                continue;
            }
            const char32_t value = decodeUtf8(data, at);
            if (!inSequence) {
                font.glyphOf.emplace(value, glyph);
            }
        }
    }
    return true;
}

bool readFont(const std::string& path, Font& font) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool read = false;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        read = readPsf1(data, font);
    } else if (data.size() >= 32 && little32(data, 0) == 0x864AB572U) {
        read = readPsf2(data, font);
    } else {
        std::cerr << "make_font: " << path << " is not a PSF console font\n";
        return false;
    }
    if (read && (font.width != 8 || font.height != 8)) {
        std::cerr << "make_font: the font's glyphs are " << font.width << "x" << font.height << ", not 8x8\n";
        return false;
    }
    return read;
}

// The graphic characters that code page 437 shows for the control bytes; iconv gives the controls.
constexpr std::array<char32_t, 32> ControlPictures{
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t House = 0x2302;

bool codePageCharacters(std::array<char32_t, 256>& characters) {
    iconv_t converter = iconv_open("UTF-32LE", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "make_font: iconv does not know CP437\n";
        return false;
    }
    bool ok = true;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        std::array<unsigned char, 4> out{};
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out.data());
        std::size_t inLeft = 1;
        std::size_t outLeft = out.size();
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
            std::cerr << "make_font: iconv cannot convert byte " << byte << "\n";
            ok = false;
        }
        characters[static_cast<std::size_t>(byte)] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    }
    iconv_close(converter);
    for (std::size_t byte = 0; byte < ControlPictures.size(); ++byte) {
        characters[byte] = ControlPictures[byte];
    }
    characters[0x7F] = House;
    return ok;
}

std::string hex(unsigned value, int digits) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%0*X", digits, value);
    return text.data();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font FONT.psf OUTPUT.cpp\n";
        return 2;
    }
    Font font;
    std::array<char32_t, 256> characters{};
    if (!readFont(argv[1], font) || !codePageCharacters(characters)) {
        return 1;
    }
    std::ostringstream out;
    out << "// Generated by make_font from " << std::filesystem::path(argv[1]).filename().string() << ": do not edit.\n"
        << "#include \"platform/font.h\"\n\nnamespace platform {\n\n"
        << "const std::uint8_t FontGlyphs[256][8] = {\n";
    std::vector<int> missing;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = characters[static_cast<std::size_t>(byte)];
        const auto found = font.glyphOf.find(character);
        // Byte 0 shows nothing; a character the font lacks is left blank.
        const bool blank = byte == 0 || found == font.glyphOf.end();
        if (blank && byte != 0) {
            missing.push_back(byte);
        }
        out << "    {";
        for (int row = 0; row < 8; ++row) {
            const unsigned bits = blank ? 0 : font.glyphs[static_cast<std::size_t>(found->second * font.glyphBytes + row)];
            out << "0x" << hex(bits, 2) << (row < 7 ? ", " : "");
        }
        out << "},  // 0x" << hex(static_cast<unsigned>(byte), 2) << " U+" << hex(static_cast<unsigned>(character), 4)
            << (blank ? " (blank)" : "") << "\n";
    }
    out << "};\n\nconst char32_t CodePage437Unicode[256] = {\n";
    for (int byte = 0; byte < 256; ++byte) {
        out << (byte % 8 == 0 ? "    " : "") << "0x" << hex(static_cast<unsigned>(characters[static_cast<std::size_t>(byte)]), 4)
            << (byte % 8 == 7 ? ",\n" : ", ");
    }
    out << "};\n\n}  // namespace platform\n";
    for (const int byte : missing) {
        std::cerr << "make_font: the font has no glyph for byte 0x" << hex(static_cast<unsigned>(byte), 2) << " (U+"
                  << hex(static_cast<unsigned>(characters[static_cast<std::size_t>(byte)]), 4) << "), left blank\n";
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush()) {
        std::cerr << "make_font: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
