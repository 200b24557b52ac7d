/*
 * Looks for a file name in its folder's catalogue by reading the records in order, and writes it
 * at the end when absent. Whole 32-byte records are compared, so both sides need the same upper
 * case and NUL padding, which RegistroDoNome and EmMaiusculas provide.
 */
#include "framework/CatalogoArquivos.h"

#include <algorithm>

#include "framework/CArquivoRegistro.h"
#include "framework/Caminhos.h"
#include "framework/ErrosArquivo.h"

namespace {

// Upper-cases the text of a stored record (ASCII letters, up to its NUL).
RegistroCatalogo EmMaiusculas(RegistroCatalogo registro) {
  for (BYTE& letra : registro) {
    if (letra == 0) break;
    if (letra >= 'a' && letra <= 'z') letra = static_cast<BYTE>(letra - 'a' + 'A');
  }
  return registro;
}

// Opens the catalogue in 'G', creating it with its zeroed record 0 first
// when it does not exist.
int AbreCatalogo(CArquivoRegistro& catalogo, const CString& caminho) {
  const int aberto = catalogo.Abre(caminho, 'G', TAMANHO_REGISTRO_CATALOGO, FALSE);
  if (aberto != ERRO_ARQ_NAO_ENCONTRADO) return aberto;
  if (const int criado = catalogo.Abre(caminho, 'C', TAMANHO_REGISTRO_CATALOGO, FALSE); criado != 0) return criado;
  const RegistroCatalogo zeros{};
  if (const int gravado = catalogo.GravaInicio(zeros.data(), TAMANHO_REGISTRO_CATALOGO); gravado != 0) return gravado;
  // Closed and opened again so that the caller gets the file in 'G' whether or not it existed.
  catalogo.Fecha();
  return catalogo.Abre(caminho, 'G', TAMANHO_REGISTRO_CATALOGO, FALSE);
}

}  // namespace

RegistroCatalogo RegistroDoNome(const char* caminho) {
  // The cut to 30 leaves at least two NUL bytes in the record and keeps the copy below within it.
  CString nome = NomeArquivo(caminho).Left(MAIOR_NOME_CATALOGO);
  nome.MakeUpper();
  RegistroCatalogo registro{};
  std::copy(nome.Texto().begin(), nome.Texto().end(), registro.begin());
  return registro;
}

int RegistraNoCatalogo(const char* caminho) {
  const RegistroCatalogo nome = RegistroDoNome(caminho);
  CArquivoRegistro catalogo;
  if (const int aberto = AbreCatalogo(catalogo, NomePasta(caminho) + NOME_CATALOGO); aberto != 0) return aberto;
  // Record 0 is compared too: a path ending in a backslash has an empty name, equals its zeros and
  // counts as listed.
  for (LONG numero = 0;; ++numero) {
    RegistroCatalogo lido{};
    const int leitura = catalogo.LeRegistro(numero, lido.data());
    if (leitura == ERRO_ARQ_FIM) {
      // The first number past the end is the free place: after records 0 to 4 the name becomes
      // record 5.
      const int gravado = catalogo.GravaRegistro(nome.data(), numero, TAMANHO_REGISTRO_CATALOGO);
      catalogo.Fecha();
      return gravado;
    }
    if (leitura != 0) return leitura;
    if (EmMaiusculas(lido) == nome) {
      catalogo.Fecha();
      return ERRO_ARQ_NAO_ENCONTRADO;
    }
  }
}
