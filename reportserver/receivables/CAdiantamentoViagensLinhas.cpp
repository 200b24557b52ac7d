// The lines of the travel advances report: the columns of the advance and
// of its entries and accounting lines, main and subordinate lines.
#include <algorithm>
#include <utility>

#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CAdiantamentoViagens.h"

namespace {

// Width of the blank cell that a subordinate line puts under a column of the advance itself.
constexpr WORD LARGURA_VAZIA = 32;
constexpr WORD LARGURA_CODIGO_CONTA = 33;
constexpr WORD LARGURA_NOME_CONTA = 53;
constexpr WORD LARGURA_DOCUMENTO = 17;
constexpr WORD LARGURA_HISTORICO = 10;
constexpr WORD LARGURA_TEXTO = 512;

// The kind of entry whose columns a field shows; 0 for none.
int TipoDoCampo(WORD campo)
{
  // The limits are open: 305 gives 2, while 300 and the advance's own 101 to 117 give 0. Above 500
  // there is no upper limit. The result is used as an index into the quantities of
  // MostraLinhasSubordinadas, so it must stay within 0 to 4.
  if (campo > 200 && campo < 300)
    return 1;
  if (campo > 300 && campo < 400)
    return 2;
  if (campo > 400 && campo < 500)
    return 3;
  return campo > 500 ? 4 : 0;
}

// Works on a copy, so the line held by the advance keeps its text unchanged.
CString SemRetorno(CString texto)
{
  texto.Remove('\r');
  return texto;
}

// A static object, so methods that return a reference can hand it out without it dangling.
const CString& TextoVazio()
{
  static const CString vazio;
  return vazio;
}

}  // namespace

// Looks in m_contas first and reads the chart only for an account not yet there. Account 0 and
// failed reads share one static empty pair and are not stored, so an account that failed is tried
// again the next time a column asks for it. References to stored elements stay valid as the map
// grows, since an unordered_map does not move its elements.
const CAdiantamentoViagens::TextosConta& CAdiantamentoViagens::Conta(LONG conta)
{
  static const TextosConta nenhuma;
  if (conta == 0)
    return nenhuma;
  if (const auto lida = m_contas.find(conta); lida != m_contas.end())
    return lida->second;
  _RegContaPS registro{};
  if (m_dadosSarvo.LeContaContabil(conta, &registro) != S_OK)
    return nenhuma;
  return m_contas[conta] = TextosConta{TextoCampo(registro.codigo), TextoCampo(registro.nome)};
}

// Unlike Conta, this also stores the misses: form 0, a missing interface or a failed read puts an
// empty name in the map, so a form is looked up once per report object.
const CString& CAdiantamentoViagens::FormaPagamento(BYTE forma)
{
  const auto achado = m_formasPagamento.find(forma);
  if (achado != m_formasPagamento.end())
    return achado->second;
  _REG_DOCUMENTOPS registro{};
  // The pointer is tested before the call. The record is zeroed again on failure because Le may
  // have written part of it.
  if (forma == 0 || m_pIDocumento.GetInterfacePtr() == nullptr || m_pIDocumento->Le(forma, &registro) != S_OK)
    registro = _REG_DOCUMENTOPS{};
  return m_formasPagamento[forma] = TextoCampo(registro.nome);
}

// Follows Conta: history 0 and failed reads give the static empty text and are not stored, so only
// good reads are remembered.
const CString& CAdiantamentoViagens::CampoHistorico(LONG historico)
{
  if (historico == 0)
    return TextoVazio();
  if (const auto lido = m_camposHistorico.find(historico); lido != m_camposHistorico.end())
    return lido->second;
  CString texto;
  if (m_dadosSarvo.GetCampoHistorico(historico, texto) != S_OK)
    return TextoVazio();
  return m_camposHistorico[historico] = std::move(texto);
}

// A kind with no element at this index gets a static zeroed record, so the pointers are never null
// and the column methods need no test. With three kind-1 entries and one kind-3 line, index 2
// gives the third entry for tipo1 and the zeroed line for tipo3.
CAdiantamentoViagens::ElementosLinha CAdiantamentoViagens::Elementos(const CItemAdiantamentoViagem& item, LONG indice)
{
  static const tagREG_TESOURARIAPS lancamentoZerado{};
  static const REG_CONTABIL_VIAGEM linhaZerada;
  const auto ou = [](const auto* elemento, const auto& zerado) { return elemento != nullptr ? elemento : &zerado; };
  return ElementosLinha{ou(item.LancamentoTipo1(indice), lancamentoZerado),
                        ou(item.ContabilTipo2(indice), linhaZerada), ou(item.ContabilTipo3(indice), linhaZerada),
                        ou(item.LancamentoTipo4(indice), lancamentoZerado)};
}

// Serves main lines only, hence the fixed false for the subordinate flag. It is reached for the
// fields that AdicionaColunaElemento refuses, and a field outside 101 to 117 adds no column.
void CAdiantamentoViagens::AdicionaColunaAdiantamento(WORD campo, const CItemAdiantamentoViagem& item)
{
  REG_ADIANTAMENTO_VIAGEM adiantamento{};
  item.GetAdiantamento(&adiantamento);
  const auto texto = [this](const CString& valor, WORD largura) { AdicionaString(valor, largura, false, TextoVazio()); };
  switch (campo) {
    case 101: AdicionaLONG(adiantamento.chave, false); break;
    case 102: texto(TextoCampo(adiantamento.documento), 13); break;
    case 103: AdicionaLONG(adiantamento.filial, false); break;
    case 104: {
      CString nome;
      // Branch 0 is not looked up, and the name is emptied on failure in case the read left
      // something in it.
      if (adiantamento.filial == 0 || m_dadosSarvo.GetNomeFilial(adiantamento.filial, nome) != S_OK)
        nome.Empty();
      texto(nome, 40);
      break;
    }
    case 105:
    case 106: {
      _RegContaPS conta{};
      item.GetConta(&conta);
      texto(campo == 105 ? TextoCampo(conta.codigo) : TextoCampo(conta.nome), campo == 105 ? 33 : 53);
      break;
    }
    case 107:
    case 108: {
      REG_VEICULO veiculo{};
      item.GetVeiculo(&veiculo);
      if (campo == 107)
        texto(TextoCampo(veiculo.identificacao), 15);
      else
        texto(TextoCampo(veiculo.texto25) + " - " + TextoCampo(veiculo.texto13), 64);
      break;
    }
    case 109: AdicionaData(adiantamento.dataSaida, false); break;
    case 110: AdicionaData(adiantamento.data, false); break;
    case 111: AdicionaLONG(adiantamento.odometroSaida, false); break;
    case 112: AdicionaLONG(adiantamento.odometroChegada, false); break;
    case 113: AdicionaValor(item.GetTotalTipo1(), false); break;
    case 114: AdicionaValor(item.GetTotalTipo2(), false); break;
    case 115: AdicionaValor(item.GetTotalTipo3(), false); break;
    case 116: AdicionaValor(item.GetTotalTipo4(), false); break;
    case 117: AdicionaValor(adiantamento.valor, false); break;
    default: break;
  }
}

// Columns 201-208 of a kind-1 entry, 0 to 7 here: date, account code and
// name, value, payment form, document, history, text. A kind-4 entry
// (`entrada`: its incoming account) shows 1 to 7 as 501-507.
void CAdiantamentoViagens::AdicionaLancamento(WORD coluna, const CItemAdiantamentoViagem& item,
                                              const tagREG_TESOURARIAPS& lancamento, bool entrada, bool subordinada)
{
  const auto texto = [&](const CString& valor, WORD largura) { AdicionaString(valor, largura, subordinada, TextoVazio()); };
  const WORD conta = entrada ? lancamento.contaEntrada : lancamento.contaSaida;
  // A zeroed record takes this same path: account 0, history 0 and payment form 0 come out as
  // empty texts, while the date and the value go to their adders as zero.
  switch (coluna) {
    case 0: AdicionaData(lancamento.dataLancamento, subordinada); break;
    case 1: texto(Conta(conta).codigo, LARGURA_CODIGO_CONTA); break;
    case 2: texto(Conta(conta).nome, LARGURA_NOME_CONTA); break;
    case 3: AdicionaValor(lancamento.valor, subordinada); break;
    case 4: texto(FormaPagamento(lancamento.formaPagto), LARGURA_NOME_CONTA); break;
    case 5: texto(TextoCampo(lancamento.numeroDocumento), LARGURA_DOCUMENTO); break;
    case 6: texto(CampoHistorico(lancamento.historico), LARGURA_HISTORICO); break;
    case 7: {
      // Null when no text is stored under the key; the column then shows an empty text.
      const CString* const guardado = item.Texto(CItemAdiantamentoViagem::ChaveTexto(lancamento));
      texto(guardado != nullptr ? *guardado : TextoVazio(), LARGURA_TEXTO);
      break;
    }
    default: break;
  }
}

// Here columns count from 1, so 301 and 401 both arrive as 1 and 305 and 405 as 5. The value comes
// last, after history and text.
void CAdiantamentoViagens::AdicionaLinhaContabil(WORD coluna, const REG_CONTABIL_VIAGEM& linha, bool subordinada)
{
  const auto texto = [&](const CString& valor, WORD largura) { AdicionaString(valor, largura, subordinada, TextoVazio()); };
  switch (coluna) {
    case 1: texto(Conta(linha.iConta).codigo, LARGURA_CODIGO_CONTA); break;
    case 2: texto(Conta(linha.iConta).nome, LARGURA_NOME_CONTA); break;
    case 3: texto(CampoHistorico(linha.iHistorico), LARGURA_HISTORICO); break;
    case 4:
      // Only a text that contains '\r' pays for a cleaned copy; the others pass straight through.
      if (linha.texto.Find('\r') < 0)
        texto(linha.texto, LARGURA_TEXTO);
      else
        texto(SemRetorno(linha.texto), LARGURA_TEXTO);
      break;
    case 5: AdicionaValor(linha.vValor, subordinada); break;
    default: break;
  }
}

bool CAdiantamentoViagens::AdicionaColunaElemento(WORD campo, const CItemAdiantamentoViagem& item,
                                                  const ElementosLinha& elementos, bool subordinada)
{
  // The bases differ so that both kinds share one column table: 204 minus 201 and 503 minus 500
  // both give 3, the value.
  if (campo >= 201 && campo <= 208) {
    AdicionaLancamento(static_cast<WORD>(campo - 201), item, *elementos.tipo1, false, subordinada);
  } else if (campo >= 301 && campo <= 305) {
    AdicionaLinhaContabil(static_cast<WORD>(campo - 300), *elementos.tipo2, subordinada);
  } else if (campo >= 401 && campo <= 405) {
    AdicionaLinhaContabil(static_cast<WORD>(campo - 400), *elementos.tipo3, subordinada);
  } else if (campo >= 501 && campo <= 507) {
    // As 202 to 208, without the date.
    AdicionaLancamento(static_cast<WORD>(campo - 500), item, *elementos.tipo4, true, subordinada);
  } else {
    // Gaps such as 209 or 306 also end here, not just the advance's own fields.
    return false;
  }
  return true;
}

HRESULT CAdiantamentoViagens::MostraAdiantamentos()
{
  CTimerAuto rastreio(&m_timer, "CAdiantamentoViagens::MostraAdiantamentos");
  m_bPrimeiraLinha = 1;
  m_bPrimeiraLinhaSubordinada = 1;
  LONG posicao = 0;
  for (const CItemAdiantamentoViagem& item : m_adiantamentos) {
    // The subordinate lines of this advance reuse this count, so it must be set before they are
    // built.
    m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
    m_pMontaRelatorio->InicializaLinha();
    const ElementosLinha primeiros = Elementos(item, 0);
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      if (!AdicionaColunaElemento(m_wCampoAtual, item, primeiros, false))
        AdicionaColunaAdiantamento(m_wCampoAtual, item);
    }
    // Called while the main line is still open: its subordinate lines go in before FinalizaLinha
    // closes it.
    if (const HRESULT hr = MostraLinhasSubordinadas(item, posicao++); FAILED(hr))
      return hr;
    // Stays 1 during the whole first advance, its subordinate lines included.
    if (m_bPrimeiraLinha == 1)
      m_bPrimeiraLinha = 0;
    m_pMontaRelatorio->FinalizaLinha();
  }
  return S_OK;
}

HRESULT CAdiantamentoViagens::MostraLinhasSubordinadas(const CItemAdiantamentoViagem& item, LONG /*posicao*/)
{
  CTimerAuto rastreio(&m_timer, "CAdiantamentoViagens::MostraLinhasSubordinadas");
  // Position 0 answers for fields of no kind, so columns of the advance never add lines.
  const LONG quantidades[] = {0, item.GetQuantidadeTipo1(), item.GetQuantidadeTipo2(), item.GetQuantidadeTipo3(),
                              item.GetQuantidadeTipo4()};
  LONG linhas = 0;
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
    // Only kinds with a chosen column count. With two kind-1 entries, five kind-3 lines and 201
    // chosen but no field from 401 on, linhas is 2 and one subordinate line follows.
    linhas = std::max(linhas, quantidades[TipoDoCampo(campo)]);
  }
  // Element 0 is already on the main line, so a count of 0 or 1 gives no subordinate line.
  for (LONG indice = 1; indice < linhas; ++indice) {
    const ElementosLinha elementos = Elementos(item, indice);
    m_pMontaRelatorio->InicializaLinhaSubordinada();
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      // Columns of the advance are filled with a blank, so a subordinate line has a cell for each
      // chosen field.
      if (!AdicionaColunaElemento(m_wCampoAtual, item, elementos, true))
        AdicionaString(TextoVazio(), LARGURA_VAZIA, true, TextoVazio());
    }
    m_pMontaRelatorio->FinalizaLinhaSubordinada();
    if (m_bPrimeiraLinhaSubordinada == 1)
      m_bPrimeiraLinhaSubordinada = 0;
  }
  return S_OK;
}
