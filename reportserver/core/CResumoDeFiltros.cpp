/*
 * Turns the filter fields of the request record into labelled lines and hands them one by one to
 * the report builder. ResumoDeFiltros sets the order: it takes each field of m_regVEDROLPS, has a
 * formatting method give its text, and sends the result through Linha. Fixed choices are
 * translated by a switch on their letter, while portfolios, accounts, documents and bearers are
 * looked up by number through calls that fill a local record. Unset fields differ by kind: an
 * empty date, the letter 'T' for a selection, or BRANCO for a reference.
 */
#include "reportserver/core/CResumoDeFiltros.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "reportserver/core/TextoCampo.h"

namespace {

constexpr BYTE RELATORIO_MOVIMENTO = 17;
constexpr char BRANCO[] = "Branco";
// The company master record begins with the index table: 15 names of 20
// bytes.
constexpr BYTE QUANTIDADE_INDICES = 15;
constexpr std::size_t TAMANHO_NOME_INDICE = 20;

// Takes exactly two texts, so the format must hold two %s and nothing else that reads an argument.
// The c_str pointers are used within the one statement, while whatever Texto returned is still
// alive.
CString Formata(const char* formato, const CString& a, const CString& b)
{
  CString texto;
  texto.Format(formato, a.Texto().c_str(), b.Texto().c_str());
  return texto;
}

// The decimal numbers of a list, each closed by a line feed; what follows
// the last line feed is left out.
std::vector<LONG> NumerosDaLista(std::string texto)
{
  std::vector<LONG> numeros;
  // Cuts the local copy from the front, one number per line feed: "12\n7\n9" gives 12 and 7, and
  // the 9 stays behind unread. A piece with no digits becomes 0, as strtol returns, and still
  // takes its place in the result.
  for (std::size_t fim = texto.find('\n'); fim != std::string::npos; fim = texto.find('\n')) {
    numeros.push_back(std::strtol(texto.substr(0, fim).c_str(), nullptr, 10));
    texto.erase(0, fim + 1);
  }
  return numeros;
}

// A selection letter the request leaves unset selects every title, as 'T'.
char LetraDaSelecao(BYTE letra) { return letra == 0 ? 'T' : static_cast<char>(letra); }

CString TextoDoPedido(const BstrSlot& slot)
{
  // An unset slot resolves to null, which becomes an empty text here so that callers need only
  // test for emptiness.
  const BSTR texto = slot.Resolve();
  return texto == nullptr ? CString() : CString(texto);
}

}  // namespace

void CResumoDeFiltros::Linha(const CString& texto)
{
  // Uses the builder without testing it. ResumoDeFiltros has done so before its first line; anyone
  // calling ProcessaListaContas directly must make sure the builder exists.
  m_pMontaRelatorio->AdicionaLinhaResumoDeFiltro(texto);
}

void CResumoDeFiltros::ResumoDeFiltros()
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::ResumoDeFiltros");
  // The pointer is tested first, so a report without a builder leaves here before
  // DemonstrarFiltros is called on it.
  if (!m_pMontaRelatorio || m_pMontaRelatorio->DemonstrarFiltros() != 1)
    return;
  Linha("");
  const REG_VEDROLPS& pedido = m_regVEDROLPS;
  if (pedido.cCodigoRelatorio != RELATORIO_MOVIMENTO)
    return;
  CString texto;
  Linha("Principal");
  // The date type does not pass through LetraDaSelecao as the other letters do, so a 0 here prints
  // nothing after "Data -" instead of counting as 'T'.
  texto.Format("Títulos - Data - %s - Inicial: %s - Final: %s", FormataTipoData(static_cast<char>(pedido.cTipoData)).Texto().c_str(),
               DataDoFiltro(pedido.iDataInicial).Texto().c_str(), DataDoFiltro(pedido.iDataFinal).Texto().c_str());
  Linha(texto);
  texto.Format("Natureza - %s", FormataNatureza(LetraDaSelecao(pedido.cTipoTitulo)).Texto().c_str());
  Linha(texto);
  texto.Format("Situação - %s", FormataSituacao(LetraDaSelecao(pedido.cTitulos)).Texto().c_str());
  Linha(texto);
  // Commission is shown for report type 2 only; portfolio, bearer and representative below are
  // shown for type 1 only. Other types get just the common lines.
  if (pedido.cTipoRelatorio == 2) {
    texto.Format("Comissão - %s", FormataComissao(LetraDaSelecao(pedido.cComissao)).Texto().c_str());
    Linha(texto);
  }
  Linha(Formata("Baixas (Recebimento/Pagamento) - Inicial: %s - Final: %s", DataDoFiltro(pedido.iDataOcorreInicial),
                DataDoFiltro(pedido.iDataOcorreFinal)));
  texto.Format("Listar somente os títulos com baixa - %s", FormataCheckBox(pedido.cRelacionarContasFilial).Texto().c_str());
  Linha(texto);
  if (pedido.cTipoRelatorio == 1) {
    texto.Format("Carteira: %s", FormataCarteira(pedido.iPonteiroCarteira).Texto().c_str());
    Linha(texto);
    texto.Format("Portador: %s", FormataListaPortadores(TextoDoPedido(pedido.bsTrans)).Texto().c_str());
    Linha(texto);
    texto.Format("Representante: %s", FormataConta(pedido.iPonteiroRepresentante).Texto().c_str());
    Linha(texto);
  }
  texto.Format("Documento: %s", FormataDocumento(pedido.iPonteiroDocumento).Texto().c_str());
  Linha(texto);
  texto.Format("Índice: %s", FormataIndice(pedido.cPonteiroIndice).Texto().c_str());
  Linha(texto);
  texto.Format("Corrigir Valores de Lançamentos em Moeda - %s", FormataCheckBox(pedido.cCorrigirValores).Texto().c_str());
  Linha(texto);
  texto.Format("Detalhar baixas parciais - %s", FormataCheckBox(pedido.cDetalharBaixas).Texto().c_str());
  Linha(texto);
  Linha("");
  Linha("Sacado/Cedente");
  // The accounts close the summary because their number varies: each takes a line of its own under
  // the heading.
  ProcessaListaContas(TextoDoPedido(pedido.bsContas));
}

CString CResumoDeFiltros::FormataData(WORD data)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataData");
  // Zeroed first, so the text is empty if the conversion writes nothing.
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

// A date the request leaves unset limits nothing: no text.
CString CResumoDeFiltros::DataDoFiltro(WORD data)
{
  return data == 0 ? CString() : FormataData(data);
}

// Like the other letter translations below, a letter outside the list gives an empty text, so the
// label is still printed but with no value.
CString CResumoDeFiltros::FormataTipoData(char tipo)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataTipoData");
  switch (tipo) {
    case 'E': return "Emissão";
    case 'S': return "Entrada/Saída";
    case 'V': return "Vencimento";
    case 'I': return "Inclusão";
    case 'B': return "Recebimento/Pagamento";
    default: return "";
  }
}

CString CResumoDeFiltros::FormataNatureza(char natureza)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataNatureza");
  switch (natureza) {
    case 'T': return "Todos";
    case 'P': return "Previsões";
    case 'R': return "Efetivos";
    default: return "";
  }
}

CString CResumoDeFiltros::FormataSituacao(char situacao)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataSituacao");
  switch (situacao) {
    case 'T': return "Todos";
    case 'V': return "Vencidos";
    case 'A': return "Abertos";
    case 'B': return "Recebidos/Pagos";
    case 'P': return "Recebidos/Pagos Parcialmente";
    default: return "";
  }
}

CString CResumoDeFiltros::FormataComissao(char comissao)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataComissao");
  switch (comissao) {
    case 'T': return "Todos";
    case 'O': return "Ocultar comissão";
    case 'S': return "Somente comissão";
    default: return "";
  }
}

CString CResumoDeFiltros::FormataCheckBox(BYTE marca)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataCheckBox");
  // The mark is accepted both as a number and as a letter: 0 or 'N' is off, 1 or 'S' is on, and
  // anything else gives no text.
  if (marca == 0 || marca == 'N')
    return "Inativo";
  if (marca == 1 || marca == 'S')
    return "Ativo";
  return "";
}

CString CResumoDeFiltros::FormataCarteira(WORD carteira)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataCarteira");
  if (carteira == 0)
    return BRANCO;
  // Zeroed because the outcome of the lookup is not tested here: fields it leaves unfilled are
  // then zero bytes and not stray memory.
  REG_CARTEIRA_COBRANCA registro{};
  GetDadosCarteiraCobranca(carteira, &registro);
  return Formata("%s - %s", TextoCampo(registro.sigla), TextoCampo(registro.nome));
}

CString CResumoDeFiltros::FormataConta(LONG posicao)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataConta");
  // The position is signed, so negative values count as no account, just like 0.
  if (posicao <= 0)
    return BRANCO;
  _RegContaPS conta{};
  if (LerPlano(posicao, &conta) != S_OK)
    conta = _RegContaPS{};
  return Formata("%s - %s", TextoCampo(conta.codigo), TextoCampo(conta.nome));
}

CString CResumoDeFiltros::FormataDocumento(WORD documento)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataDocumento");
  if (documento == 0)
    return BRANCO;
  tagREG_CADDOCPS registro{};
  GetDadosDocumento(documento, &registro);
  return Formata("%s - %s", TextoCampo(registro.textoCurto), TextoCampo(registro.nome));
}

// An index beyond the master record's table has no name.
CString CResumoDeFiltros::FormataIndice(BYTE indice)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::FormataIndice");
  if (indice >= QUANTIDADE_INDICES)
    return "";
  // Names lie end to end in fixed slots: index 3 starts at byte 60, and the last one, 14, covers
  // bytes 280 to 299.
  const char* const nome = reinterpret_cast<const char*>(m_regMestre.bytes) + indice * TAMANHO_NOME_INDICE;
  // A name that fills its whole slot has no terminator, so the length is capped at the slot size;
  // otherwise it would run on into the next name.
  CString texto(nome, static_cast<int>(strnlen(nome, TAMANHO_NOME_INDICE)));
  texto.MakeUpper();
  return texto;
}

CString CResumoDeFiltros::FormataListaPortadores(const CString& lista)
{
  const std::string texto = lista.Texto();
  CString nomes;
  if (texto.empty())
    return nomes;
  // The first character of this list is not part of a number and is skipped: "X12\n7\n" gives 12
  // and 7. The emptiness test above must come first, since substr(1) throws on an empty text.
  for (const LONG codigo : NumerosDaLista(texto.substr(1))) {
    REG_PORTADOR portador{};
    GetDadosPortador(static_cast<WORD>(codigo), &portador);
    // Testing the text built so far keeps a separator from being put before the first name.
    if (!nomes.IsEmpty())
      nomes += ", ";
    nomes += TextoCampo(portador.sigla);
  }
  return nomes;
}

void CResumoDeFiltros::ProcessaListaContas(const CString& lista)
{
  CTimerAuto rastreio(&m_timer, "CResumoDeFiltros::ProcessaListaContas");
  if (lista.IsEmpty()) {
    Linha(BRANCO);
    return;
  }
  // Unlike the bearer list, this one is read from its first character. "12\n0\n" gives two lines,
  // the second being BRANCO because position 0 is no account.
  for (const LONG conta : NumerosDaLista(lista.Texto()))
    Linha(FormataConta(conta));
}
