// The entry lines of the cash bulletin: line 0 is the entry itself, the
// lines after it its titles or its accounting lines. A lookup the line
// cannot do without ends the report with its result.
#include "reportserver/treasury/CBoletimDeCaixa.h"

#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "davrelio/CTransacao.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ExecutaModulo.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/treasury/HistoricoTesouraria.h"

namespace {

constexpr std::size_t FORMATO_DATA = 595;  // treasury parameters: 4 gives four-digit years
constexpr BYTE QUATRO_DIGITOS = 4;

// Both LeLinhasExtras and MostraContabeis rely on this test, so they agree on which entries can
// carry titles; a transaction type added here moves from accounting lines to titles in both.
bool PagaTitulos(const tagREG_TESOURARIAPS& lancamento)
{
  return lancamento.transacao == 2 || lancamento.transacao == 3;
}

CString Numero(LONG numero) { return CString(std::to_string(numero).c_str()); }

// The fixed-size record fields may be full, with no terminator. strnlen stops at the first NUL or
// at the array size, so a full field is read whole and never past its end.
CString TextoLimitado(const char* texto, std::size_t maximo)
{
  return CString(texto, static_cast<int>(strnlen(texto, maximo)));
}

}  // namespace

// Entry lines, balance blocks and grouped tables all take their widths from here, so a change
// shifts the column in each of them alike.
WORD LarguraCampoBoletim(WORD campo)
{
  switch (campo) {
    case 101: return 4;
    case 102: return 9;
    case 103:
    case 104:
    case 113: return 512;
    case 105: return 10;
    case 106: return 16;
    case 109: return 5;
    case 110:
    case 112:
    case 114: return 52;
    case 111: return 12;
    case 117: return 2;
    default: return 22;
  }
}

// Fills either m_titulos or m_contabeis for one entry, never both, and empties the earlier entry's
// lines first. It has to run before ImprimeLinha for the same entry, because TextoNaLinha reads
// these members to decide what each line shows.
HRESULT CBoletimDeCaixa::LeLinhasExtras(const tagREG_TESOURARIAPS& lancamento)
{
  m_titulos.clear();
  m_quantidadeContabeis = 0;
  const WORD mesAno = DataParaMesAno(lancamento.dataLancamento);
  if (PagaTitulos(lancamento) && m_camposTitulos) {
    if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
      return hr;
    WORD quantidade = 0;
    // The count sizes the buffer for the next call, which is given no entry of its own. The two
    // calls belong together, with no other query on this pointer between them.
    if (const HRESULT hr = m_pRecPag->BuscaQuantidadeTitulosTesouraria(mesAno, lancamento.numero, &quantidade);
        FAILED(hr))
      return hr;
    // No titles is not an error: m_titulos stays empty, the entry does not fall back to accounting
    // lines, and fields 103 and 113 show its history instead.
    if (quantidade > 0) {
      m_titulos.resize(quantidade);
      if (const HRESULT hr = m_pRecPag->BuscaRegistrosTitulosTesouraria(quantidade, m_titulos.data()); FAILED(hr))
        return hr;
    }
    return S_OK;
  }
  if (!MostraContabeis(lancamento))
    return S_OK;
  BSTR texto = nullptr;
  if (const HRESULT hr = m_contasLidas.Busca(*m_pTesouraria.GetInterfacePtr(), mesAno, lancamento.numero, texto);
      FAILED(hr))
    return hr;
  // The object is replaced before the new text is set, so nothing of the previous entry stays in
  // it.
  m_contabeis = CContaFin();
  m_contabeis.SetTexto(texto);
  m_quantidadeContabeis = m_contabeis.GetQtdeContabeis();
  return S_OK;
}

// Titles win over accounting lines. With fields 103 and 111 chosen, an entry of transaction 2
// shows titles and one of transaction 1 shows accounting lines; with only 111 chosen, both show
// accounting lines.
bool CBoletimDeCaixa::MostraContabeis(const tagREG_TESOURARIAPS& lancamento) const
{
  return m_camposContabeis && !(PagaTitulos(lancamento) && m_camposTitulos);
}

// Each chosen field gets a cell even when its text is empty, which keeps the cells in step with
// the layout.
HRESULT CBoletimDeCaixa::ImprimeLinha(const LinhaBoletim& linha)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
    CString texto;
    if (const HRESULT hr = TextoNaLinha(m_wCampoAtual, linha, texto); FAILED(hr))
      return hr;
    AdicionaString(texto, LarguraCampoBoletim(m_wCampoAtual), false, "");
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  return S_OK;
}

// The text arrives empty, so a case that returns S_OK without setting it prints a blank cell. A
// failure is returned only where the lookup is essential to the line.
HRESULT CBoletimDeCaixa::TextoNaLinha(WORD campo, const LinhaBoletim& linha, CString& texto)
{
  const tagREG_TESOURARIAPS& lancamento = linha.lancamento;
  const bool principal = linha.linha == 0;
  const bool comTitulos = !m_titulos.empty();
  const bool entrada = linha.item.lado == LADO_ENTRADA;
  const CY valor = lancamento.valor;
  // Lines after the first repeat only the fields that vary with the title or accounting line, plus
  // the reconciled mark. Value, balance and the other entry data stay blank there, so they appear
  // once per entry.
  if (!principal && campo != 103 && campo != 111 && campo != 112 && campo != 113 && campo != 117)
    return S_OK;
  switch (campo) {
    case 101: texto = Numero(linha.ordem); return S_OK;
    case 102: {
      REG_HISTORICO historico{};
      // A history that cannot be read leaves this cell blank, whereas the same failure under field
      // 113 ends the report.
      if (!PagaTitulos(lancamento) && LeDadosHistorico(lancamento.historico, &historico) == S_OK)
        texto = TextoCampo(historico.textoCurto);
      return S_OK;
    }
    case 103:
      if (comTitulos)
        return TextoDoTitulo(m_titulos[linha.linha], texto);
      return principal ? HistoricoExpandido(lancamento, texto) : S_OK;
    case 104: if (lancamento.formaPagto != 0) texto = GetNomeFormaPagamento(lancamento.formaPagto); return S_OK;
    case 105: {
      char data[16] = {};
      DataParaString(lancamento.dataLancamento, data,
                     m_regParametrosTesouraria.bytes[FORMATO_DATA] == QUATRO_DIGITOS ? TRUE : FALSE);
      texto = data;
      return S_OK;
    }
    case 106: texto = TextoLimitado(lancamento.numeroDocumento, sizeof lancamento.numeroDocumento); return S_OK;
    // An entry fills 107 or 108 according to its side, and a zero value leaves both blank. An exit
    // of 250 leaves 107 empty, shows 250 in 108 and -250 in 115.
    case 107: if (entrada && valor != CY{}) texto = FormataValorDecimais(valor, 2); return S_OK;
    case 108: if (!entrada && valor != CY{}) texto = FormataValorDecimais(valor, 2); return S_OK;
    case 109: return TextoDaFilial(lancamento.filial, texto);
    case 110: {
      REG_TRANSACAO transacao{};
      if (lancamento.transacao != 0 && LeTransacao(lancamento.transacao, transacao))
        texto = transacao.descricao;
      return S_OK;
    }
    case 111:
    case 112: {
      if (comTitulos || linha.linha >= m_quantidadeContabeis)
        return S_OK;
      _RegContaPS conta{};
      if (const HRESULT hr = ContaDaLinhaContabil(linha.linha, conta); FAILED(hr))
        return hr;
      texto = campo == 111 ? TextoCampo(conta.chave) : TextoCampo(conta.nome);
      return S_OK;
    }
    case 113:
      if (comTitulos)
        return HistoricoDoTitulo(m_titulos[linha.linha], texto);
      return principal ? HistoricoMontado(lancamento, texto) : S_OK;
    case 114: if (lancamento.clienteFornecedor != 0) texto = GetNomeCFRT(lancamento.clienteFornecedor); return S_OK;
    // CY is an integer scaled by 10,000, so negating int64 negates the amount exactly: 250 is held
    // as 2500000 and becomes -2500000.
    case 115: texto = FormataValor(entrada ? valor : CY{.int64 = -valor.int64}); return S_OK;
    case 116: texto = FormataValor(linha.saldo); return S_OK;
    case 117: texto = LancamentoConciliado(lancamento) ? "S" : "N"; return S_OK;
    default: return S_OK;
  }
}

// "account name - document type - number - VLR value".
HRESULT CBoletimDeCaixa::TextoDoTitulo(const tagREG_RECPAGPS& titulo, CString& texto)
{
  _RegContaPS conta{};
  if (const HRESULT hr = ContaDoPlano(titulo.clienteFornecedor, conta); FAILED(hr))
    return hr;
  const CY valor = titulo.valorTitulo;
  // The temporary strings live until the whole Format statement ends, so the pointers taken from
  // them remain valid while it runs.
  texto.Format("%s - %s - %s - VLR %s", static_cast<const char*>(TextoCampo(conta.nome)),
               static_cast<const char*>(GetNomeDocumento(titulo.tipoDocumento)),
               static_cast<const char*>(TextoLimitado(titulo.numeroTitulo, sizeof titulo.numeroTitulo)),
               static_cast<const char*>(FormataValor(valor)));
  return S_OK;
}

// The history code and complement come from a new read of the title, keyed by its number and month
// of issue, not from the record passed in.
HRESULT CBoletimDeCaixa::HistoricoDoTitulo(const tagREG_RECPAGPS& titulo, CString& texto)
{
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  tagREG_RECPAGPS lido{};
  BSTR bruto = nullptr;
  const HRESULT hr = m_pRecPag->BuscaTitulo(titulo.numero, DataParaMesAno(titulo.emissao), &lido, &bruto);
  // The wrapper takes the text before the result is tested, so it has an owner on every return
  // path.
  const BstrPtr complemento(bruto);
  if (FAILED(hr))
    return hr;
  REG_HISTORICO historico{};
  if (const HRESULT lida = LeDadosHistorico(lido.historico, &historico); FAILED(lida))
    return lida;
  CString extra = complemento ? CString(complemento.get()) : CString();
  // Carriage returns go first and line feeds become spaces after assembly, so "a\r\nb" ends as "a
  // b" with a single space and the cell stays on one line.
  extra.Replace("\r", "");
  texto = MontaHistorico(TextoCampo(historico.modelo), extra, nullptr, nullptr, nullptr, nullptr);
  texto.Replace("\n", " ");
  return S_OK;
}

// The complement is optional: a failed read, a missing text or a non-positive complement number,
// in the entry or in its fresh read, gives an empty string and the history prints without it.
CString CBoletimDeCaixa::ComplementoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  if (lancamento.numero < 1 || lancamento.complemento <= 0)
    return CString();
  tagREG_TESOURARIAPS lido{};
  BSTR bruto = nullptr;
  const HRESULT hr = m_pTesouraria->BuscaLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento),
                                                    &lido, &bruto);
  const BstrPtr dono(bruto);
  if (hr != S_OK || lido.complemento <= 0 || bruto == nullptr)
    return CString();
  CString complemento(bruto);
  complemento.Replace("\r", "");
  return complemento;
}

// The history with its complement and the accounts of "*D" and "*C".
HRESULT CBoletimDeCaixa::HistoricoExpandido(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  REG_HISTORICO historico{};
  std::string modelo;
  if (lancamento.historico != 0 && LeDadosHistorico(lancamento.historico, &historico) == S_OK)
    modelo = TextoCampo(historico.modelo).Texto();
  // Accounts are substituted in the model before the complement is merged, so a "*D" typed in the
  // complement is left alone. An unread history leaves the model empty and the assembly still
  // runs.
  modelo = SubstituiContasNoHistorico(modelo, lancamento.contaSaida, lancamento.contaEntrada);
  texto = MontaHistorico(modelo.c_str(), ComplementoDoLancamento(lancamento), nullptr, nullptr, nullptr, nullptr);
  texto.Replace("\n", " ");
  return S_OK;
}

// Stricter than HistoricoExpandido: a failed history read is returned and ends the report, the
// history number is looked up even when 0, and no accounts are substituted.
HRESULT CBoletimDeCaixa::HistoricoMontado(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  REG_HISTORICO historico{};
  if (const HRESULT hr = LeDadosHistorico(lancamento.historico, &historico); FAILED(hr))
    return hr;
  texto = MontaHistorico(TextoCampo(historico.modelo), ComplementoDoLancamento(lancamento), nullptr, nullptr,
                         nullptr, nullptr);
  texto.Replace("\n", " ");
  return S_OK;
}

// The line must be below m_quantidadeContabeis; TextoNaLinha checks this before calling.
HRESULT CBoletimDeCaixa::ContaDaLinhaContabil(std::size_t linha, _RegContaPS& conta)
{
  return ContaDoPlano(m_contabeis.GetContabeis()[linha].iConta, conta);
}

HRESULT CBoletimDeCaixa::ContaDoPlano(LONG conta, _RegContaPS& registro)
{
  if (const auto guardada = m_planos.find(conta); guardada != m_planos.end()) {
    registro = guardada->second;
    return S_OK;
  }
  const HRESULT hr = LerPlano(conta, &registro);
  // Only an S_OK record is kept, so an account that gave another result is asked for again the
  // next time.
  if (hr == S_OK)
    m_planos[conta] = registro;
  return hr;
}

// Any branch number; the base keeps what it read.
HRESULT CBoletimDeCaixa::TextoDaFilial(WORD filial, CString& texto)
{
  if (filial == 0)
    return S_OK;
  REG_FILIAL registro{};
  if (const HRESULT hr = GetDadosFilial(filial, &registro); FAILED(hr))
    return hr;
  // The number printed is the one in the branch record read, not the one passed in. Branch 0 gives
  // a blank cell without a lookup.
  texto = Numero(registro.codigo);
  return S_OK;
}
