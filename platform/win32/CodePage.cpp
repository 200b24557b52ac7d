/*
 * Converts between single-byte text and UTF-16 through two constant tables, for 1252 and 850,
 * built at compile time from their upper halves. The Win32-shaped calls choose a table by number,
 * check arguments and room in shared helpers, then map unit by unit, so input and output have the
 * same length. The string helpers use 1252 alone; the UTF-8 pair adds the variable-length coding,
 * and text coming from UTF-8 passes through UTF-16 on its way to 1252.
 */
#include "win32/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "win32/LastError.h"

namespace {

using MetadeAlta = std::array<char16_t, 128>;

// UTF-16 of the bytes 0x80 to 0xFF; the bytes below are ASCII in both.
constexpr MetadeAlta kAltos1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

constexpr MetadeAlta kAltos850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The 256 bytes both ways: bytes to characters by index, characters to
// bytes by binary search in the sorted pairs.
class TabelaCodePage {
public:
    constexpr explicit TabelaCodePage(const MetadeAlta& altos) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            // Byte 0x41 stands for itself; byte 0x80 takes altos[0], which is 20AC in 1252 and
            // 00C7 in 850.
            const char16_t caractere = byte < 128 ? static_cast<char16_t>(byte) : altos[byte - 128];
            paraUtf16_[byte] = caractere;
            // The character comes first in the pair, so the default order of pairs sorts by
            // character.
            paraByte_[byte] = {caractere, static_cast<unsigned char>(byte)};
        }
        // Neither upper half is in character order (1252 opens with 20AC, 0081), and the binary
        // search in ParaByte needs sorted pairs.
        std::sort(paraByte_.begin(), paraByte_.end());
    }

    constexpr char16_t ParaUtf16(unsigned char byte) const { return paraUtf16_[byte]; }

    // False when the code page has no byte for the character.
    bool ParaByte(char16_t caractere, char& byte) const {
        // The bytes below 0x80 stand for themselves in both tables.
        if (caractere < 0x80 && paraUtf16_[caractere] == caractere) {
            byte = static_cast<char>(caractere);
            return true;
        }
        // Byte 0 is the lowest second member, so the search stops at the first pair whose
        // character is not below the wanted one. For 20AC in 1252 that is the pair with byte 0x80;
        // a character the table lacks stops at a larger one or at the end, and is refused below.
        const auto par = std::lower_bound(paraByte_.begin(), paraByte_.end(), std::pair<char16_t, unsigned char>{caractere, 0});
        if (par == paraByte_.end() || par->first != caractere) return false;
        byte = static_cast<char>(par->second);
        return true;
    }

private:
    std::array<char16_t, 256> paraUtf16_{};
    std::array<std::pair<char16_t, unsigned char>, 256> paraByte_{};
};

constexpr TabelaCodePage kTabela1252(kAltos1252);
constexpr TabelaCodePage kTabela850(kAltos850);

// Null marks a code page without a table. ValidaArgumentos turns it into an error before the
// callers use the pointer.
const TabelaCodePage* Tabela(UINT codePage) {
    switch (codePage) {
        case CP_ACP:
        case CP_WINDOWS_1252:
            return &kTabela1252;
        case CP_OEMCP:
        case CP_OEM_850:
            return &kTabela850;
        default:
            return nullptr;
    }
}

// The common argument checks; answers the input length (terminator included
// for -1), or -1 after setting the error.
template <typename Origem, typename Destino>
int ValidaArgumentos(const TabelaCodePage* tabela, const Origem* origem, int tamanhoOrigem, const Destino* destino,
                     int tamanhoDestino) {
    // Output that starts at the input's own address is refused: 2-byte units written over 1-byte
    // text would destroy bytes not read yet. Only equal starts are compared, so keeping the
    // buffers from overlapping in part is up to the caller. A null output is accepted only with
    // room 0, the request for the count.
    if (tabela == nullptr || origem == nullptr || tamanhoOrigem == 0 || tamanhoOrigem < -1 || tamanhoDestino < 0 ||
        (destino == nullptr && tamanhoDestino > 0) || (destino != nullptr && static_cast<const void*>(destino) == origem)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (tamanhoOrigem > 0) return tamanhoOrigem;
    // Only -1 gets this far, so the text must be terminated. "abc" measures 3 and answers 4.
    int tamanho = 0;
    while (origem[tamanho] != 0) ++tamanho;
    return tamanho + 1;
}

// Both directions convert one unit into one unit: the output needs exactly
// the input's length.
bool CabeNaSaida(int necessario, int tamanhoDestino) {
    // Room 0 asks for the count, so it passes whatever the need.
    if (tamanhoDestino == 0 || necessario <= tamanhoDestino) return true;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR origem, int tamanhoOrigem, LPWSTR destino,
                        int tamanhoDestino) {
    const TabelaCodePage* const tabela = Tabela(codePage);
    const int tamanho = ValidaArgumentos(tabela, origem, tamanhoOrigem, destino, tamanhoDestino);
    // Each refusal comes before the first write, with the last error already set by the helper
    // that refused.
    if (tamanho < 0 || !CabeNaSaida(tamanho, tamanhoDestino)) return 0;
    if (tamanhoDestino == 0) return tamanho;
    for (int i = 0; i < tamanho; ++i) destino[i] = tabela->ParaUtf16(static_cast<unsigned char>(origem[i]));
    return tamanho;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR origem, int tamanhoOrigem, LPSTR destino,
                        int tamanhoDestino, LPCSTR caractereOmissao, BOOL* usouOmissao) {
    const TabelaCodePage* const tabela = Tabela(codePage);
    const int tamanho = ValidaArgumentos(tabela, origem, tamanhoOrigem, destino, tamanhoDestino);
    if (tamanho < 0 || !CabeNaSaida(tamanho, tamanhoDestino)) return 0;
    const char omissao = caractereOmissao != nullptr ? caractereOmissao[0] : '?';
    BOOL omitiu = FALSE;
    // The loop also runs when only the count is asked for, so the caller learns that characters
    // would be lost before it supplies a buffer.
    for (int i = 0; i < tamanho; ++i) {
        char byte = 0;
        if (!tabela->ParaByte(origem[i], byte)) {
            byte = omissao;
            omitiu = TRUE;
        }
        if (tamanhoDestino != 0) destino[i] = byte;
    }
    // Reached only on success; after a refusal the caller's flag keeps its old value.
    if (usouOmissao != nullptr) *usouOmissao = omitiu;
    return tamanho;
}

std::u16string Cp1252ParaUtf16(std::string_view texto) {
    std::u16string largo(texto.size(), u'\0');
    std::transform(texto.begin(), texto.end(), largo.begin(),
                   [](char byte) { return kTabela1252.ParaUtf16(static_cast<unsigned char>(byte)); });
    return largo;
}

std::string Utf16ParaCp1252(std::u16string_view texto) {
    // ParaByte leaves its output alone when it fails, so the '?' filled in here is what remains
    // for a character outside 1252.
    std::string estreito(texto.size(), '?');
    for (std::size_t i = 0; i < texto.size(); ++i) kTabela1252.ParaByte(texto[i], estreito[i]);
    return estreito;
}

std::string Cp1252ParaUtf8(std::string_view texto) {
    std::string utf8;
    // Enough for pure ASCII; the string grows when other characters need two or three bytes.
    utf8.reserve(texto.size());
    for (const char byte : texto) {
        const unsigned ponto = kTabela1252.ParaUtf16(static_cast<unsigned char>(byte));
        // The highest character in the 1252 table is 2122, so three bytes are enough. Byte 0xE1 is
        // character 00E1 and gives C3 A1; byte 0x80 is 20AC and gives E2 82 AC.
        if (ponto < 0x80) {
            utf8 += static_cast<char>(ponto);
        } else if (ponto < 0x800) {
            utf8 += static_cast<char>(0xC0 | (ponto >> 6));
            utf8 += static_cast<char>(0x80 | (ponto & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (ponto >> 12));
            utf8 += static_cast<char>(0x80 | ((ponto >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (ponto & 0x3F));
        }
    }
    return utf8;
}

std::string Utf8ParaCp1252(std::string_view texto) {
    std::u16string utf16;
    utf16.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const unsigned char lider = static_cast<unsigned char>(texto[i]);
        // The top bits of the first byte tell how many bytes follow: 0 gives none, 110 one, 1110
        // two, 11110 three. The value 4 marks a byte that cannot start a character, such as a
        // stray continuation byte.
        const std::size_t seguintes = lider < 0x80 ? 0 : (lider >> 5) == 0x6 ? 1 : (lider >> 4) == 0xE ? 2 : (lider >> 3) == 0x1E ? 3 : 4;
        // A sequence cut short by the end of the text is handled like a bad first byte: one '?'
        // and one byte forward, so the loop always advances.
        if (seguintes == 4 || i + seguintes >= texto.size()) {
            utf16 += u'?';
            ++i;
            continue;
        }
        // The mask removes the length bits from the first byte: 0x1F for two-byte forms, 0x0F for
        // three, 0x07 for four. C3 A1 starts as 3, then 3 << 6 with 0x21 added gives E1.
        unsigned ponto = seguintes == 0 ? lider : lider & (0x3F >> seguintes);
        bool valido = true;
        for (std::size_t k = 1; k <= seguintes; ++k) {
            const unsigned char continua = static_cast<unsigned char>(texto[i + k]);
            valido = valido && (continua & 0xC0) == 0x80;
            ponto = (ponto << 6) | (continua & 0x3F);
        }
        // A character above FFFF does not fit one unit and has no byte in 1252 either, so a whole
        // four-byte sequence becomes a single '?'.
        utf16 += valido && ponto <= 0xFFFF ? static_cast<char16_t>(ponto) : u'?';
        // After a bad continuation only the first byte is skipped, so the byte that broke the
        // sequence is read again as a start: C3 41 gives "?A".
        i += valido ? seguintes + 1 : 1;
    }
    return Utf16ParaCp1252(utf16);
}
