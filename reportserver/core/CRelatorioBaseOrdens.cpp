// Sort orders the reports hand to qsort and OrdenaVetor.
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/ExecutaModulo.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// Compares instead of subtracting, so large values cannot overflow and unsigned ones cannot wrap:
// 1 against 2 gives -1, where an unsigned 1 - 2 would be a huge positive number.
template <class T>
int Diferenca(T a, T b)
{
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Byte by byte as signed characters; the shorter first when one is the start
// of the other.
template <std::size_t Tamanho>
int ComparaTextoComSinal(const char (&a)[Tamanho], const char (&b)[Tamanho])
{
  for (std::size_t i = 0; i < Tamanho; ++i) {
    // Bytes from 0x80 up become negative and sort before plain ASCII: 0xC1 is -63 and comes before
    // 'A', which is 65.
    const auto ca = static_cast<signed char>(a[i]);
    const auto cb = static_cast<signed char>(b[i]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
    // Both bytes are zero here, so whatever follows the terminators is not compared.
    if (ca == 0)
      return 0;
  }
  return 0;
}

CString DescricaoTransacao(BYTE codigo)
{
  REG_TRANSACAO transacao{};
  if (!LeTransacao(codigo, transacao))
    return CString();
  return TextoCampo(transacao.descricao);
}

}  // namespace

// A later key counts only when the earlier ones tie. qsort does not keep the order of equal
// elements, so numeroBaixa settles rows that agree on month, title and date.
int CRelatorioBase::ComparaRegistros(const void* primeiro, const void* segundo)
{
  const auto& a = *static_cast<const tagREG_BAIXAPS*>(primeiro);
  const auto& b = *static_cast<const tagREG_BAIXAPS*>(segundo);
  if (int ordem = Diferenca(a.mesAno, b.mesAno))
    return ordem;
  if (int ordem = Diferenca(a.numeroTitulo, b.numeroTitulo))
    return ordem;
  if (int ordem = Diferenca(a.dataBaixa, b.dataBaixa))
    return ordem;
  return Diferenca(a.numeroBaixa, b.numeroBaixa);
}

int CRelatorioBase::ComparaContasPorClassificacao(const void* primeiro, const void* segundo)
{
  const auto& a = *static_cast<const _RegContaPS*>(primeiro);
  const auto& b = *static_cast<const _RegContaPS*>(segundo);
  // The size limit lets a classification fill its whole field without a terminator.
  return std::strncmp(a.classificacao, b.classificacao, sizeof a.classificacao);
}

int CRelatorioBase::ComparaTitulosPorData(const void* primeiro, const void* segundo)
{
  const auto& a = *static_cast<const tagREG_RECPAGPS*>(primeiro);
  const auto& b = *static_cast<const tagREG_RECPAGPS*>(segundo);
  // Only the month of issue counts: titles of the 3rd and the 20th of one month are ordered by
  // number.
  if (int ordem = Diferenca(DataParaMesAno(a.emissao), DataParaMesAno(b.emissao)))
    return ordem;
  return Diferenca(a.numero, b.numero);
}

int CRelatorioBase::ComparaLancamentos(void* relatorio, const void* primeiro, const void* segundo)
{
  auto& base = *static_cast<CRelatorioBase*>(relatorio);
  const auto& a = *static_cast<const tagREG_TESOURARIAPS*>(primeiro);
  const auto& b = *static_cast<const tagREG_TESOURARIAPS*>(segundo);
  // Entries without a payment form come first. Past this test both codes are zero or both are
  // nonzero.
  if ((a.formaPagto == 0) != (b.formaPagto == 0))
    return a.formaPagto == 0 ? -1 : 1;
  if (a.formaPagto != b.formaPagto) {
    // Two different codes can share a name; strcmp then gives 0 and the document number decides.
    const CString nomeA = base.GetNomeFormaPagamento(a.formaPagto);
    const CString nomeB = base.GetNomeFormaPagamento(b.formaPagto);
    if (int ordem = std::strcmp(nomeA.Texto().c_str(), nomeB.Texto().c_str()))
      return ordem;
  }
  if (int ordem = ComparaTextoComSinal(a.numeroDocumento, b.numeroDocumento))
    return ordem;
  if ((a.transacao == 0) != (b.transacao == 0))
    return a.transacao == 0 ? -1 : 1;
  // The temporaries live until the end of this expression, which keeps both c_str pointers valid
  // during strcmp.
  return std::strcmp(DescricaoTransacao(a.transacao).Texto().c_str(), DescricaoTransacao(b.transacao).Texto().c_str());
}

CString CRelatorioBase::GetNomeFormaPagamento(BYTE forma)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeFormaPagamento");
  const auto achado = m_mapFormasPagamento.find(forma);
  if (achado != m_mapFormasPagamento.end())
    return achado->second;
  _REG_DOCUMENTOPS registro{};
  if (FAILED(IntefacePqstdc()) || m_pPqstdc->Le(forma, &registro) != S_OK)
    registro = _REG_DOCUMENTOPS{};
  const CString nome = TextoCampo(registro.nome);
  // A failed read is cached too, as the name of a zeroed record, so a sort does not ask the server
  // again for that code at each comparison.
  m_mapFormasPagamento[forma] = nome;
  return nome;
}
