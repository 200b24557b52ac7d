// The movement report's origin fields (201 to 220): the installments of the
// title's value list, each with its charges record (E), its record (I) and
// the title's invoice entry (N), one installment per pass.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <cstring>
#include <iterator>

#include "com/BstrPtr.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// Places of the invoice entry's image.
constexpr std::size_t NOTA_NUMERO = 0;
constexpr std::size_t NOTA_SERIE = 14;
constexpr std::size_t NOTA_DATA = 20;
constexpr std::size_t NOTA_VALOR_BRUTO = 22;
constexpr std::size_t NOTA_VALOR_LIQUIDO = 30;
constexpr std::size_t NOTA_DESCRICAO = 38;
// The amounts stand eight bytes apart from here, so the 18 of VALORES_NOTA fill bytes 324 to 467;
// index 4, valorCofins, lands at 356, where field 201 reads it.
constexpr std::size_t NOTA_PRIMEIRO_VALOR = 324;

// The entry's amounts from byte 324 on, in their order.
constexpr CY CRecPagTes::REG_NOTA::*VALORES_NOTA[] = {
    &CRecPagTes::REG_NOTA::valorIrrf,          &CRecPagTes::REG_NOTA::valorInss,
    &CRecPagTes::REG_NOTA::valorIss,           &CRecPagTes::REG_NOTA::valorPis,
    &CRecPagTes::REG_NOTA::valorCofins,        &CRecPagTes::REG_NOTA::valorIrpj,
    &CRecPagTes::REG_NOTA::valorCsll,          &CRecPagTes::REG_NOTA::valorFunrural,
    &CRecPagTes::REG_NOTA::valorIcms,          &CRecPagTes::REG_NOTA::valorIpi,
    &CRecPagTes::REG_NOTA::valorPisCofinsCsll, &CRecPagTes::REG_NOTA::valorCaucao,
    &CRecPagTes::REG_NOTA::valorOutros1,       &CRecPagTes::REG_NOTA::valorOutros2,
    &CRecPagTes::REG_NOTA::valorTipo52,        &CRecPagTes::REG_NOTA::valorTipo53,
    &CRecPagTes::REG_NOTA::valorTipo54,        &CRecPagTes::REG_NOTA::valorTipo55,
};

template <class Valor>
void PoeEm(BYTE* imagem, std::size_t posicao, const Valor& valor)
{
  // Copying bytes lets a value stand at any place: 22 and 324 are not multiples of eight, so a
  // direct CY access there could be misaligned.
  std::memcpy(imagem + posicao, &valor, sizeof valor);
}

CY ValorEm(const void* registro, std::size_t posicao)
{
  // The record must have at least eight bytes from posicao on; the length is not checked here.
  CY valor{};
  std::memcpy(&valor, static_cast<const BYTE*>(registro) + posicao, sizeof valor);
  return valor;
}

// The origin amounts by field: in the invoice entry (N), the installment
// record (I) or the charges record (E).
enum class Fonte { Nota, Parcela, Encargos };
struct ValorDeOrigem {
  WORD campo;
  Fonte fonte;
  std::size_t posicao;
};
// The Nota positions follow the order of VALORES_NOTA: field 216 reads byte 404, index 10,
// valorPisCofinsCsll. Reordering that list would change what these fields show. Fields 210, 211,
// 213 and 220 are absent because three are texts and 211 is a computed sum.
constexpr ValorDeOrigem VALORES_ORIGEM[] = {
    {201, Fonte::Nota, 356},     {202, Fonte::Nota, 372},     {203, Fonte::Parcela, 24},   {204, Fonte::Parcela, 32},
    {205, Fonte::Parcela, 0},    {206, Fonte::Parcela, 40},   {207, Fonte::Parcela, 16},   {208, Fonte::Nota, 324},
    {209, Fonte::Parcela, 8},    {212, Fonte::Nota, 348},     {214, Fonte::Encargos, 4},   {215, Fonte::Encargos, 12},
    {216, Fonte::Nota, 404},     {217, Fonte::Nota, 412},     {218, Fonte::Nota, 420},     {219, Fonte::Nota, 428},
};

}  // namespace

CRecPagRelBase::ImagemNota CRecPagRelBase::ImagemDaNota(const CRecPagTes::REG_NOTA& nota)
{
  // Places not written below stay zero. The index conversion in PoeParcela and the offsets in
  // CampoOrigem both work on these bytes, so both depend on this layout.
  ImagemNota imagem{};
  PoeEm(imagem.bytes, NOTA_NUMERO, nota.numero);
  PoeEm(imagem.bytes, NOTA_SERIE, nota.serie);
  PoeEm(imagem.bytes, NOTA_DATA, nota.data);
  PoeEm(imagem.bytes, NOTA_VALOR_BRUTO, nota.valorBruto);
  PoeEm(imagem.bytes, NOTA_VALOR_LIQUIDO, nota.valorLiquido);
  PoeEm(imagem.bytes, NOTA_DESCRICAO, nota.descricao);
  for (std::size_t i = 0; i < std::size(VALORES_NOTA); ++i)
    PoeEm(imagem.bytes, NOTA_PRIMEIRO_VALOR + i * sizeof(CY), nota.*VALORES_NOTA[i]);
  return imagem;
}

// Loads m_valoresOrigem and m_recPagTes, which PoeParcela reads, so it must run for a title before
// its passes. quantidade stays 0 on a failure.
HRESULT CRecPagRelBase::PreparaOrigem(TituloEmCurso& emCurso, WORD& quantidade)
{
  quantidade = 0;
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  if (const HRESULT hr = LeValores(emCurso); FAILED(hr))
    return hr;
  // A copy, so that the conversion below works on these rows and leaves the title's own list as it
  // was read.
  std::vector<tagREG_VALORES_RECPAGPS> linhas = *emCurso.valores;
  if (m_bConverteIndice && !linhas.empty())
    if (const LONG convertido =
            m_zrIndices.ConverteListaTitulo(titulo, static_cast<WORD>(linhas.size()), linhas.data());
        convertido != 0)
      return convertido;
  const BstrPtr descricoes(emCurso.descricoesValores.AllocSysString());
  m_valoresOrigem.SetValores(static_cast<WORD>(linhas.size()), linhas.data(), descricoes.get());
  quantidade = m_valoresOrigem.GetNumeroParcelas();
  if (quantidade == 0)
    return S_OK;
  // The invoice entries of the title, by installment.
  m_recPagTes.RemoveTitulos();
  // With earlier titles removed first, this one is asked for at index 0, here and in PoeParcela.
  m_recPagTes.SetTitulo(titulo, -1);
  m_recPagTes.GetQuantidadeNotas(0);
  return S_OK;
}

// parcela counts from 1 but the invoice entries from 0: installment 1 takes entry 0. A parcela of
// 0 would wrap to entry 65535, so callers must start at 1.
HRESULT CRecPagRelBase::PoeParcela(const tagREG_RECPAGPS& titulo, WORD parcela, Passada& passada)
{
  m_valoresOrigem.MostraEncargos(parcela, passada.encargos);
  m_valoresOrigem.LeParcela(parcela, passada.parcela);
  passada.nota = ImagemDaNota(m_recPagTes.GetNota(0, static_cast<WORD>(parcela - 1)));
  // Only the entry's image is converted here; the value list went through its conversion in
  // PreparaOrigem.
  if (m_bConverteIndice)
    if (const LONG convertido = m_zrIndices.ConverteTitulo(titulo, passada.nota.bytes); convertido != 0)
      return convertido;
  return S_OK;
}

void CRecPagRelBase::CampoOrigem(WORD campo, const Passada& passada, bool subordinada)
{
  for (const ValorDeOrigem& item : VALORES_ORIGEM)
    if (item.campo == campo) {
      // The casts give the three record types one pointer type, and the table's offset is then
      // counted from the start of the record chosen.
      const void* const registro = item.fonte == Fonte::Nota      ? static_cast<const void*>(passada.nota.bytes)
                                   : item.fonte == Fonte::Parcela ? static_cast<const void*>(&passada.parcela)
                                                                  : static_cast<const void*>(&passada.encargos);
      PoeMoeda(ValorEm(registro, item.posicao), subordinada);
      return;
    }
  switch (campo) {
    case 210: PoeTexto(TextoCampo(passada.encargos.szNumero), 32, subordinada); break;
    case 211:
      PoeMoeda(m_valoresOrigem.GetSomaEncargosParcela(static_cast<WORD>(passada.linhaContabil + 1)), subordinada);
      break;
    case 213: PoeTexto(TextoCampo(passada.encargos.szSerie), 32, subordinada); break;
    case 220: PoeTexto(TextoCampo(passada.encargos.szDescricao), 256, subordinada); break;
    default: break;
  }
}
