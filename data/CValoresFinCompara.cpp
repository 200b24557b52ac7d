// Comparisons of CValoresFin: whole flat lists, and one field between the
// state as loaded and another object's state as it now stands.

#include "data/CValoresFin.h"

#include <cstring>

#include "data/TiposLinhaValor.h"

namespace {

int Sinal(int valor) { return (valor > 0) - (valor < 0); }

bool MesmoValor(const tagREG_VALORES_RECPAGPS& a, const tagREG_VALORES_RECPAGPS& b)
{
  return a.valor.int64 == b.valor.int64;
}

// The line counts (first minus second), then the lines byte for byte, then
// the texts; a null array stands for zeroed lines.
int ComparaListas(const std::vector<tagREG_VALORES_RECPAGPS>& meus, const CString& meuTexto, WORD nLinhas,
                  const tagREG_VALORES_RECPAGPS* linhas, const CString& texto)
{
  if (meus.size() != nLinhas)
    return static_cast<int>(meus.size()) - nLinhas;
  for (std::size_t i = 0; i < meus.size(); ++i) {
    const tagREG_VALORES_RECPAGPS outra = linhas ? linhas[i] : tagREG_VALORES_RECPAGPS{};
    const int diferenca = std::memcmp(&meus[i], &outra, sizeof outra);
    if (diferenca != 0)
      return Sinal(diferenca);
  }
  return Sinal(meuTexto.Compare(texto));
}

template <std::size_t N>
bool MesmoTexto(const char (&a)[N], const char (&b)[N])
{
  return std::strncmp(a, b, N) == 0;
}

}  // namespace

int CValoresFin::Compara(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, BSTR descricoes) const
{
  const ListaValores meus = MontaValores();
  return ComparaListas(meus.linhas, meus.descricoes, nLinhas, linhas, CString(descricoes));
}

int CValoresFin::ComparaValores(CValoresFin outro) const
{
  const ListaValores meus = MontaValores();
  const ListaValores dele = outro.MontaValores();
  return ComparaListas(meus.linhas, meus.descricoes, static_cast<WORD>(dele.linhas.size()), dele.linhas.data(),
                       dele.descricoes);
}

bool CValoresFin::ComparaCampo(LONG campo, CValoresFin outro) const
{
  if (m_nLinhas != outro.m_nLinhas)
    return false;
  switch (campo) {
  case 1:
  case 5: {
    DADOS_FATURA fatura;
    outro.GetFatura(fatura);
    return campo == 1 ? MesmoTexto(m_szFatura, fatura.szNumero) : m_cyFatura.int64 == fatura.cyValor.int64;
  }
  case 2:
  case 3:
  case 4:
  case 6:
  case 20:
  case 22:
    return ComparaNotas(campo, outro);
  case 7:
    return ComparaTotalNotasIrrf(outro);
  case 8:
    return PercorreLinhas(outro, {4, 21, 22, 23}, MesmoValor);
  case 9:
  case 10:
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
    return PercorreLinhas(outro, {static_cast<BYTE>(campo - 4)}, MesmoValor);
  case 18:
    return PercorreLinhas(outro, {LINHA_DESCONTO}, [](const auto& a, const auto& b) {
      return MesmoValor(a, b) && a.natureza == b.natureza;
    });
  case 19:
    return PercorreLinhas(outro, {LINHA_DESCONTO}, [](const auto& a, const auto& b) { return a.conta == b.conta; });
  case 21:
    return PercorreLinhas(outro, {LINHA_DESCONTO},
                          [](const auto& a, const auto& b) { return a.destaque == b.destaque; });
  case 24:
    return PercorreLinhas(outro, {17}, MesmoValor);
  case 25:
    return PercorreLinhas(outro, {18}, MesmoValor);
  case 26:
    return PercorreLinhas(outro, {19}, MesmoValor);
  case 27:
    return PercorreLinhas(outro, {LINHA_PIS_COFINS_CSLL}, MesmoValor);
  default:
    return false;
  }
}

bool CValoresFin::ComparaNotas(LONG campo, const CValoresFin& outro) const
{
  WORD minhas = 0;
  WORD dele = 0;
  std::unique_ptr<REG_ZR_NOTA_FISCAL[]> notas;
  std::unique_ptr<REG_ZR_NOTA_FISCAL[]> notasDele;
  if (GetQuantidadeNotas() != outro.GetQuantidadeNotas())
    return false;
  GetNotas(minhas, notas);
  outro.GetNotas(dele, notasDele);
  if (minhas != dele)
    return false;
  for (WORD i = 0; i < minhas; ++i) {
    const REG_ZR_NOTA_FISCAL& a = notas[i];
    const REG_ZR_NOTA_FISCAL& b = notasDele[i];
    const bool iguais = campo == 2   ? MesmoTexto(a.szNumero, b.szNumero)
                        : campo == 3 ? a.dtNota == b.dtNota
                        : campo == 4 ? a.cyValorLiquido.int64 == b.cyValorLiquido.int64
                        : campo == 20 ? MesmoTexto(a.szDescricao, b.szDescricao)
                                      : a.cyValorBruto.int64 == b.cyValorBruto.int64;
    if (!iguais)
      return false;
  }
  return true;
}

bool CValoresFin::ComparaTotalNotasIrrf(const CValoresFin& outro) const
{
  if (GetQuantidadeNotas() != outro.GetQuantidadeNotas())
    return false;
  const ListaValores dele = outro.MontaValores();
  // Unsigned: the sums may wrap, as the amounts' own sums do.
  UINT64 minha = 0;
  UINT64 deles = 0;
  for (std::size_t i = 0; i < dele.linhas.size(); ++i) {
    const tagREG_VALORES_RECPAGPS* linha = LinhaCarregada(i);
    if (linha && (linha->tipo == LINHA_NOTA || EhIrrf(linha->tipo))) {
      minha += static_cast<UINT64>(linha->valor.int64);
      deles += static_cast<UINT64>(dele.linhas[i].valor.int64);
    }
  }
  return minha == deles;
}

template <class Iguais>
bool CValoresFin::PercorreLinhas(const CValoresFin& outro, std::initializer_list<BYTE> tipos, Iguais iguais) const
{
  const ListaValores dele = outro.MontaValores();
  for (std::size_t i = 0; i < dele.linhas.size(); ++i) {
    if (!TipoEntre(dele.linhas[i].tipo, tipos))
      continue;
    // A position beyond this object's lines counts as a change.
    const tagREG_VALORES_RECPAGPS* minha = LinhaCarregada(i);
    if (minha == nullptr || !TipoEntre(minha->tipo, tipos) || !iguais(*minha, dele.linhas[i]))
      return false;
  }
  return true;
}
