/*
 * Copies narrow text byte by byte, stopping at the source's terminator; with tamanho 1 only the
 * zero is written.
 */
#include "win32/Lstr.h"

LPSTR lstrcpynA(LPSTR destino, LPCSTR origem, int tamanho) {
    if (destino == nullptr || origem == nullptr) return nullptr;
    if (tamanho <= 0) return destino;
    int copiados = 0;
    for (; copiados < tamanho - 1 && origem[copiados] != '\0'; ++copiados) destino[copiados] = origem[copiados];
    destino[copiados] = '\0';
    return destino;
}
