/*
 * Places each settlement in the first group whose first settlement matches it, opening a new group
 * when none does, and hands the groups out in place. Matching reads the keys stored in the groups,
 * so these are cleared only at the end of a build. A separate comparison gives settlements an
 * order by raw bytes, independent of the grouping.
 */
#include "data/CDadosBordero.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

constexpr int kCrescimento = 50;

// Grouping keys inside the settlement's number area, by byte position.
constexpr std::size_t kTextoAgrupamento = 278;  // zero-terminated text
// These are offsets from the start of the record, so a change in the layout of tagREG_BAIXAPS
// before them must be carried over here.
constexpr std::size_t kByteAgrupamento1 = 289;
constexpr std::size_t kByteAgrupamento2 = 290;
constexpr std::size_t kBytesNumeroComparados = 18;

const BYTE* Bytes(const tagREG_BAIXAPS& baixa) { return reinterpret_cast<const BYTE*>(&baixa); }

BYTE ByteEm(const tagREG_BAIXAPS& baixa, std::size_t posicao) { return Bytes(baixa)[posicao]; }

// The text at `posicao`, up to its zero byte or the end of the record when
// it has none.
std::string_view TextoEm(const tagREG_BAIXAPS& baixa, std::size_t posicao)
{
  const char* const inicio = reinterpret_cast<const char*>(Bytes(baixa)) + posicao;
  // The bound keeps a text without a zero byte from being read past the record.
  return std::string_view(inicio, strnlen(inicio, sizeof(tagREG_BAIXAPS) - posicao));
}

// memcmp of `tamanho` bytes at `posicao` of both records.
int ComparaBytes(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b, std::size_t posicao, std::size_t tamanho)
{
  return std::memcmp(Bytes(a) + posicao, Bytes(b) + posicao, tamanho);
}

// The difference of the bytes at `posicao`, each read as a signed char.
int DiferencaByte(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b, std::size_t posicao)
{
  // Signed reading puts high bytes first: 200 counts as -56 and sorts before 0.
  return static_cast<signed char>(ByteEm(a, posicao)) - static_cast<signed char>(ByteEm(b, posicao));
}

}  // namespace

CDadosBordero::CDadosBordero() { m_grupos.SetSize(0, kCrescimento); }

bool CDadosBordero::GetBaixas(int indice, WORD& quantidade, tagREG_BAIXAPS*& baixas)
{
  // The pointer handed out belongs to the group and must not be kept across another MontaGrupos,
  // which discards the groups.
  CGrupoBaixas* const grupo = GetGrupo(indice);
  quantidade = grupo->GetQtdeBaixas();
  baixas = grupo->GetBaixas();
  return quantidade != 0;
}

void CDadosBordero::EmiteBordero(WORD quantidade, const tagREG_BAIXAPS* baixas, const tagREG_RECPAGPS* titulos)
{
  // The empty collections fall short as soon as there are titles and a count above 0; a count of 0
  // passes and just empties the groups.
  MontaGrupos(quantidade, baixas, titulos, CStringArray(), CArray<CValoresFin>(), CArray<CContaFin>());
}

void CDadosBordero::MontaGrupos(WORD quantidade, const tagREG_BAIXAPS* baixas, const tagREG_RECPAGPS* titulos,
                                const CStringArray& textos, const CArray<CValoresFin>& valores,
                                const CArray<CContaFin>& contas)
{
  // Both checks come before the groups are emptied, so a rejected call leaves the previous result
  // in place.
  if (quantidade > 0 && baixas == nullptr)
    throw std::invalid_argument("CDadosBordero::MontaGrupos: no settlements");
  if (titulos != nullptr &&
      (textos.GetSize() < quantidade || valores.GetSize() < quantidade || contas.GetSize() < quantidade))
    throw std::invalid_argument("CDadosBordero::MontaGrupos: texts, values or classifications fall short");

  m_grupos.SetSize(0, kCrescimento);
  for (int i = 0; i < quantidade; ++i) {
    const tagREG_BAIXAPS& baixa = baixas[i];
    int indice = GrupoDe(baixa);
    if (indice < 0)
      indice = m_grupos.Add(CGrupoBaixas());
    // Taken only after Add, which may move the groups in memory.
    CGrupoBaixas& grupo = m_grupos[indice];
    if (titulos != nullptr)
      grupo.AdicionaItem(baixa, titulos[i], textos[i], valores[i], contas[i]);
    else
      grupo.AdicionaBaixa(baixa);
  }
  // Clearing earlier would spoil the matching, since GrupoDe compares later settlements with the
  // one stored first in each group.
  for (int i = 0; i < m_grupos.GetSize(); ++i)
    m_grupos[i].LimpaChaves();
}

int CDadosBordero::GrupoDe(const tagREG_BAIXAPS& baixa) const
{
  // GetBaixa(0) relies on no group being empty; MontaGrupos fills each one right after adding it.
  for (int i = 0; i < m_grupos.GetSize(); ++i)
    if (MesmoGrupo(*m_grupos[i].GetBaixa(0), baixa))
      return i;
  return -1;
}

bool CDadosBordero::MesmoGrupo(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b)
{
  // Any one of three tests is enough: both scheduled with the same group type, both marked for
  // compensation, or all keys equal. A settlement can therefore match two groups by different
  // tests, and the earlier group gets it, so input order matters.
  if (a.agendada == 'S' && b.agendada == 'S' && a.tipoGrupo == b.tipoGrupo)
    return true;
  if (a.marcaCompensacao == 'S' && b.marcaCompensacao == 'S')
    return true;
  return a.banco == b.banco && a.dataBaixa == b.dataBaixa && a.vencimentoPagto == b.vencimentoPagto &&
         a.disponibilidade == b.disponibilidade && ByteEm(a, kByteAgrupamento1) == ByteEm(b, kByteAgrupamento1) &&
         ByteEm(a, kByteAgrupamento2) == ByteEm(b, kByteAgrupamento2) &&
         TextoEm(a, kTextoAgrupamento) == TextoEm(b, kTextoAgrupamento);
}

int CDadosBordero::ComparaBaixas(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b)
{
  // The first difference decides. WORDs are compared byte by byte, low byte first, so 256 comes
  // before 1: equal values meet, but the order is not numeric. The branch counts here and not in
  // MesmoGrupo, so settlements of one group may still compare as different.
  for (const std::size_t posicao :
       {offsetof(tagREG_BAIXAPS, banco), offsetof(tagREG_BAIXAPS, filial), offsetof(tagREG_BAIXAPS, dataBaixa),
        offsetof(tagREG_BAIXAPS, vencimentoPagto), offsetof(tagREG_BAIXAPS, disponibilidade)})
    if (const int diferenca = ComparaBytes(a, b, posicao, sizeof(WORD)); diferenca != 0)
      return diferenca;
  if (const int diferenca = DiferencaByte(a, b, kByteAgrupamento1); diferenca != 0)
    return diferenca;
  if (const int diferenca = ComparaBytes(a, b, offsetof(tagREG_BAIXAPS, numero), kBytesNumeroComparados);
      diferenca != 0)
    return diferenca;
  if (const int diferenca = DiferencaByte(a, b, kByteAgrupamento2); diferenca != 0)
    return diferenca;
  // Last tie-break, also by memory bytes rather than by value.
  return ComparaBytes(a, b, offsetof(tagREG_BAIXAPS, clienteFornecedor), sizeof(LONG));
}
