// The fields of an entry line of the treasury statements: the text of each
// chosen field and the lookups behind it. A failed lookup that the line
// cannot do without ends the report with its result.
#include "reportserver/treasury/CRelatoriosTesouraria.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "data/BlocosServidor.h"
#include "davrelio/CTransacao.h"
#include "framework/CodigoMensal.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ExecutaModulo.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/HorasDia.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/treasury/BytesDoRegistro.h"
#include "reportserver/treasury/HistoricoTesouraria.h"
#include "reportserver/treasury/VersoDoCheque.h"

namespace {

// Entry bytes the record names no field for.
constexpr std::size_t NUMERO_36 = 36;
// A date of two bytes, shown by field 116.
constexpr std::size_t DATA_94 = 94;
// A letter that SituacaoPrevisao turns into a word, read only for entries whose previsao is 'S'.
constexpr std::size_t AUTORIZACAO_PREVISAO = 149;
// Cheque record bytes.
constexpr std::size_t CHEQUE_VALOR = 0;
constexpr std::size_t CHEQUE_NUMERO = 12;
constexpr std::size_t CHEQUE_CONTA = 38;
constexpr std::size_t CHEQUE_FLAG_54 = 54;
constexpr std::size_t CHEQUE_FLAG_55 = 55;
// The longest text field 404 takes from the cheque.
constexpr std::size_t MAXIMO_TEXTO_CHEQUE = 511;
// Treasury parameters: the economic indexes' names.
constexpr std::size_t QUANTIDADE_INDICES = 15;
// The names lie in consecutive slots from the start of the parameters, so name 3 begins at byte 60
// and the 15 slots take 300 bytes.
constexpr std::size_t TAMANHO_NOME_INDICE = 20;
// The kind of a balance row that totals others.
constexpr BYTE LINHA_TOTAL = 'T';
// The accounting grid's work block.
constexpr LONG LINHAS_GRADE = 50;
// The title list of an entry (not of a title), and its items' two dates.
constexpr LONG LISTA_DO_LANCAMENTO = 1;
// Byte offsets inside a list item, passed to DatasDosTitulos by fields 160 and 161.
constexpr std::size_t DATA_ITEM_TITULOS_1 = 2;
constexpr std::size_t DATA_ITEM_TITULOS_2 = 6;

// Date 0 stands for no date and gives an empty text instead of being formatted.
CString Data(WORD data)
{
  char texto[16] = {};
  if (data != 0)
    DataParaString(data, texto, FALSE);
  return texto;
}

CString MesAno(WORD data)
{
  char texto[16] = {};
  if (data != 0)
    MesAnoParaString(DataParaMesAno(data), texto, FALSE);
  return texto;
}

// Zero gives an empty text, so an absent number leaves its cell blank.
CString Numero(LONG numero) { return numero != 0 ? CString(std::to_string(numero).c_str()) : CString(); }

CString Decimais(CY valor) { return FormataValorDecimais(valor, 2); }

// Zero and negative values give an empty text, unlike Decimais, which formats whatever it is
// given.
CString Positivo(CY valor) { return valor > CY{} ? FormataValor(valor) : CString(); }

// The length is bounded because a record's text may fill its field with no terminating zero;
// reading on would run into the next field.
CString TextoLimitado(const char* texto, std::size_t maximo)
{
  return CString(texto, static_cast<int>(strnlen(texto, maximo)));
}

// "0326-000042": the entry date's month and year without the slash, and
// the entry's number.
CString Identificacao(const tagREG_TESOURARIAPS& lancamento)
{
  CString texto;
  // Six digits is a minimum: number 42 gives 000042 and number 1234567 keeps its seven digits. An
  // entry with no date gives only the hyphen and the number.
  texto.Format("%s-%06d", static_cast<const char*>(MesAno(lancamento.dataLancamento)),
               static_cast<int>(lancamento.numero));
  texto.Replace("/", "");
  return texto;
}

CString SituacaoPrevisao(const tagREG_TESOURARIAPS& lancamento)
{
  if (lancamento.previsao != 'S')
    return CString();
  switch (NaPosicao<char>(lancamento, AUTORIZACAO_PREVISAO)) {
    case 'A': return "Autorizado";
    case 'P': return "Pendente";
    case 'V': return "Vetado";
    default: return CString();
  }
}

bool Conciliado(const tagREG_TESOURARIAPS& lancamento)
{
  // One reconciled side is enough, and a side without an account does not count. A transfer with 1
  // on the entry side and 0 on the other is reconciled.
  return (lancamento.contaEntrada != 0 && lancamento.conciliacaoEntrada >= 1) ||
         (lancamento.contaSaida != 0 && lancamento.conciliacaoSaida >= 1);
}

}  // namespace

void CRelatoriosTesouraria::AdicionaCelula(WORD campo, const CString& texto, const CampoLinhaExtrato& celula)
{
  // The buffer starts zeroed and at most largura - 1 bytes are copied, so the cell always ends in
  // a zero. At width 5, "ABCDEF" becomes "ABCD" plus a zero, and "AB" is followed by three zeros.
  // The width must be at least 1, since one byte is taken off it.
  std::string bytes(celula.largura, '\0');
  const std::string& origem = texto.Texto();
  std::memcpy(bytes.data(), origem.data(), std::min<std::size_t>(origem.size(), celula.largura - 1U));
  // The full width is added whatever the length of the text, so it agrees with the width declared
  // for the field below.
  m_pMontaRelatorio->Adiciona(bytes.data(), celula.largura);
  if (m_bPrimeiraLinha)
    m_pMontaRelatorio->AdicionaDetalhe(campo, celula.detalhe, celula.largura, 0, "", TRUE);
}

HRESULT CRelatoriosTesouraria::ImprimeLinhaLancamento(const LinhaExtrato& linha)
{
  const tagREG_TESOURARIAPS& lancamento = linha.movimento.lancamento;
  // The two sides of a transfer come one after the other: what they share
  // is read once.
  const LONG numero = lancamento.numero;  // a copy: a field of a packed record
  // The month and year are part of the key because the server looks an entry up by both values, so
  // the number alone does not identify it.
  const std::pair<LONG, WORD> chave{numero, DataParaMesAno(lancamento.dataLancamento)};
  // Entries without a number are never matched with the one before: two entries numbered 0 in the
  // same month have equal keys but may be different entries, and the second would show the first
  // one's values and history.
  if (numero < 1 || chave != m_chaveEmMaos) {
    m_valores.reset();
    m_datasTitulos.reset();
    m_historico.reset();
    m_chaveEmMaos = chave;
  }
  // The cheque is cleared for each line, even for the second side of a transfer, so a line without
  // a cheque cannot show the previous one's.
  m_cheque = REG_CHEQUE_EMPRESA{};
  m_textoCheque.Empty();
  m_textosCheque.reset();
  // The cheque is read only when the layout shows one of its fields and the entry refers to one.
  // Reading it before the line is opened means a failure here leaves no line begun.
  m_temCheque = m_camposCheque && lancamento.referenciaCheque >= 1;
  if (m_temCheque)
    if (const HRESULT hr = LeCheque(lancamento); FAILED(hr))
      return hr;

  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    const std::optional<CampoLinhaExtrato> celula = CelulaDoCampo(campo);
    // A field with no cell adds nothing here; those of titles and accounts are left to
    // ProcessaSubordinada below. A field that AdicionaCelulaPropria accepts has already added its
    // own cell, so adding another would shift the rest of the line.
    if (!celula || AdicionaCelulaPropria(campo, linha))
      continue;
    CString texto;
    if (const HRESULT hr = TextoNaLinha(campo, linha, texto); FAILED(hr))
      return hr;
    AdicionaCelula(campo, texto, *celula);
  }
  // The subordinate lines go inside the open line, before FinalizaLinha, and are told whether this
  // is the first line, so m_bPrimeiraLinha may be cleared only after them.
  if (m_camposTitulos || m_camposContas)
    if (const HRESULT hr = ProcessaSubordinada(lancamento, m_bPrimeiraLinha, &m_primeiraLinhaSubordinada,
                                               m_camposTitulos, m_camposContas, m_bFiltroGerencial);
        FAILED(hr))
      return hr;
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  return S_OK;
}

// The text arrives empty, and a case that leaves it so still returns S_OK: the caller then adds a
// blank cell, which keeps the columns in place. Only a failing result ends the report.
HRESULT CRelatoriosTesouraria::TextoNaLinha(WORD campo, const LinhaExtrato& linha, CString& texto)
{
  const tagREG_TESOURARIAPS& lancamento = linha.movimento.lancamento;
  const Figuras& figuras = linha.figuras;
  const CY valor = lancamento.valor;
  switch (campo) {
    case 101: texto = Data(lancamento.dataLancamento); return S_OK;
    case 102: texto = Data(lancamento.dataVencimento); return S_OK;
    case 103: texto = Data(lancamento.dataDisponibilidade); return S_OK;
    case 104: return lancamento.contaEntrada != 0 ? TextoDaConta(lancamento.contaEntrada, texto) : S_OK;
    case 105: return lancamento.contaSaida != 0 ? TextoDaConta(lancamento.contaSaida, texto) : S_OK;
    case 106:
    case 113: return TextoDaFilial(lancamento.filial, false, false, texto);
    case 107:
      // Kept until the entry's key changes, so the other side of a transfer does not repeat the
      // server read. It is stored only after success.
      if (!m_historico) {
        CString historico;
        if (const HRESULT hr = Historico(lancamento, historico); FAILED(hr))
          return hr;
        m_historico = historico;
      }
      texto = *m_historico;
      return S_OK;
    case 108: {
      REG_TRANSACAO transacao{};
      if (lancamento.transacao != 0 && LeTransacao(lancamento.transacao, transacao))
        texto = transacao.descricao;
      return S_OK;
    }
    case 109: return HistoricoCurto(lancamento, texto);
    // Field 110 follows the side of the movement and carries its sign, while 111 and 112 show the
    // plain value according to which accounts the entry has.
    case 110: texto = Decimais(linha.assinado); return S_OK;
    case 111: if (lancamento.contaEntrada != 0) texto = Positivo(valor); return S_OK;
    case 112: if (lancamento.contaSaida != 0) texto = Positivo(valor); return S_OK;
    case 114: texto = TextoLimitado(lancamento.numeroDocumento, sizeof lancamento.numeroDocumento); return S_OK;
    case 115:
    case 131: {
      const _RegContaPS* conta = nullptr;
      // A record that cannot be read leaves the cell blank here, whereas the account texts of
      // fields 104, 105 and 120 end the report on a failure.
      if (lancamento.clienteFornecedor >= 1 && PlanoDaConta(lancamento.clienteFornecedor, conta) == S_OK)
        texto = campo == 115 ? TextoCampo(conta->nome) : TextoCampo(conta->chave);
      return S_OK;
    }
    case 116: texto = Data(NaPosicao<WORD>(lancamento, DATA_94)); return S_OK;
    case 117: {
      const LONG numero = NaPosicao<LONG>(lancamento, NUMERO_36);
      if (numero >= 1)
        texto = Numero(static_cast<WORD>(numero));
      return S_OK;
    }
    case 118: texto = Conciliado(lancamento) ? "S" : "N"; return S_OK;
    case 119: if (lancamento.previsao != 0) texto = CString(lancamento.previsao); return S_OK;
    case 120: {
      // When the entry has both accounts, the one on the entry side is shown.
      const WORD conta = lancamento.contaEntrada != 0 ? lancamento.contaEntrada : lancamento.contaSaida;
      return conta != 0 ? TextoDaConta(conta, texto) : S_OK;
    }
    case 121: texto = Decimais(figuras.saldo); return S_OK;
    case 122: if (lancamento.formaPagto != 0) texto = GetNomeFormaPagamento(lancamento.formaPagto); return S_OK;
    case 123: texto = Decimais(figuras.saldoAnterior); return S_OK;
    case 124: texto = LimiteDaConta(lancamento); return S_OK;
    case 125: texto = Decimais(figuras.disponivel); return S_OK;
    case 126: texto = MesAno(lancamento.dataVencimento); return S_OK;
    case 127: texto = MesAno(lancamento.dataLancamento); return S_OK;
    case 128: texto = Decimais(figuras.disponivelAnterior); return S_OK;
    case 129: texto = NomeCurto(lancamento.contaEntrada != 0 ? lancamento.contaEntrada : lancamento.contaSaida); return S_OK;
    case 130: return lancamento.filialSaida != 0 ? TextoDaFilial(lancamento.filialSaida, false, true, texto) : S_OK;
    case 132: texto = NomeCurto(lancamento.contaEntrada); return S_OK;
    case 133: texto = NomeCurto(lancamento.contaSaida); return S_OK;
    case 134: texto = Data(lancamento.dataRegistro); return S_OK;
    case 135: return TituloBaixado(lancamento, texto);
    case 136: if (lancamento.horaRegistro != 0) texto = FormataHora(lancamento.horaRegistro); return S_OK;
    case 137: texto = MesAno(lancamento.dataDisponibilidade); return S_OK;
    case 138: texto = MesAno(lancamento.dataRegistro); return S_OK;
    case 139:
      // The bound keeps the read inside the block of names: index 2 reads bytes 40 to 59, and 15
      // or more leaves the cell blank.
      if (lancamento.indiceMoeda < QUANTIDADE_INDICES)
        texto = TextoLimitado(reinterpret_cast<const char*>(m_regParametrosTesouraria.bytes) +
                                  lancamento.indiceMoeda * TAMANHO_NOME_INDICE,
                              TAMANHO_NOME_INDICE);
      return S_OK;
    case 140: return TextoDaFilial(lancamento.filial, true, false, texto);
    case 141: return TextoDaFilial(lancamento.filial, true, true, texto);
    case 142: return lancamento.filialSaida != 0 ? TextoDaFilial(lancamento.filialSaida, true, true, texto) : S_OK;
    case 144:
    case 145:
    case 150: case 151: case 152: case 153: case 154: case 155: case 156: case 157: case 158:
      texto = ValorDoLancamento(lancamento, campo);
      return S_OK;
    case 146: texto = Identificacao(lancamento); return S_OK;
    case 147: return GradeContabil(lancamento, texto);
    case 159: texto = SituacaoPrevisao(lancamento); return S_OK;
    case 160: return DatasDosTitulos(lancamento, DATA_ITEM_TITULOS_1, texto);
    case 161: return DatasDosTitulos(lancamento, DATA_ITEM_TITULOS_2, texto);
    default:
      // Fields outside this list are blank unless they belong to the cheque.
      return CampoDeCheque(campo) ? TextoDoCheque(campo, lancamento, texto) : S_OK;
  }
}

// Builds the account's key and bank data once per account and keeps the text. Only a complete text
// is stored, so an account that failed is read again if asked for.
HRESULT CRelatoriosTesouraria::TextoDaConta(WORD conta, CString& texto)
{
  if (const auto guardado = m_textosConta.find(conta); guardado != m_textosConta.end()) {
    texto = guardado->second;
    return S_OK;
  }
  _REG_BANCO_ps banco{};
  HRESULT hr = m_pBanco->Le(conta, &banco);
  // The list of branches comes with the record but is not used. It is released before the result
  // is tested, so the failure path does not leak it; freeing a null pointer does nothing.
  CoTaskMemFree(banco.filiais.Solta());
  if (FAILED(hr))
    return hr;
  const _RegContaPS* plano = nullptr;
  // A result that is neither S_OK nor a failure passes this test with a null record, which is why
  // the next step checks the pointer and starts the text without a key.
  if (hr = PlanoDaConta(conta, plano); FAILED(hr))
    return hr;
  texto = plano != nullptr ? TextoCampo(plano->chave) : CString();
  // An account with a bank name reads "key - number - bank - branch"; one without it reads "key -
  // description".
  if (!TextoCampo(banco.nome).IsEmpty())
    texto += " - " + TextoCampo(banco.numeroConta) + " - " + TextoCampo(banco.nome) + " - " + TextoCampo(banco.agencia);
  else
    texto += " - " + TextoCampo(banco.descricao);
  m_textosConta[conta] = texto;
  return S_OK;
}

HRESULT CRelatoriosTesouraria::PlanoDaConta(LONG conta, const _RegContaPS*& plano)
{
  // Cleared first, so every result other than S_OK leaves the caller with null and not a stale
  // record.
  plano = nullptr;
  auto guardado = m_planos.find(conta);
  if (guardado == m_planos.end()) {
    _RegContaPS lido{};
    if (const HRESULT hr = LerPlano(conta, &lido); hr != S_OK)
      return hr;
    // The pointer handed out stays good while other accounts are added, because a map does not
    // move its elements. A failed read is not stored and is tried again on the next call.
    guardado = m_planos.emplace(conta, lido).first;
  }
  plano = &guardado->second;
  return S_OK;
}

CString CRelatoriosTesouraria::NomeCurto(LONG conta)
{
  const _RegContaPS* plano = nullptr;
  // The test for S_OK runs before the text is taken and guarantees a record. Any other result,
  // like account 0, gives an empty name and does not stop the report.
  return conta != 0 && PlanoDaConta(conta, plano) == S_OK ? TextoCampo(plano->chave) : CString();
}

// Branches of any number are read once and kept by the base's map.
HRESULT CRelatoriosTesouraria::TextoDaFilial(WORD filial, bool nome, bool vazioParaZero, CString& texto)
{
  // Leaves the text empty for branch 0 where the field asks for that, without a lookup. Otherwise
  // branch 0 is looked up like any other, and a failure ends the report.
  if (vazioParaZero && filial == 0)
    return S_OK;
  REG_FILIAL registro{};
  // The branch is read even when only its number is wanted, so a failed read ends the report for
  // the number fields too.
  if (const HRESULT hr = GetDadosFilial(filial, &registro); FAILED(hr))
    return hr;
  texto = nome ? TextoCampo(registro.nome) : Numero(filial);
  return S_OK;
}

HRESULT CRelatoriosTesouraria::Historico(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  REG_HISTORICO historico{};
  std::string modelo;
  // A history that cannot be read leaves the template empty, and the text is then built from the
  // complement alone.
  if (lancamento.historico != 0 && LeDadosHistorico(lancamento.historico, &historico) == S_OK)
    modelo = TextoCampo(historico.modelo).Texto();
  CString complemento;
  // The complement text is not in the record at hand, so the entry is read again by number and
  // month. An entry without a number has nothing to read.
  if (lancamento.numero >= 1) {
    tagREG_TESOURARIAPS lido{};
    BSTR bruto = nullptr;
    const HRESULT hr = m_pTesouraria->BuscaLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento),
                                                      &lido, &bruto);
    // Takes the string before the result is looked at, so it is released on every path.
    const BstrPtr dono(bruto);
    if (hr == S_OK && lido.complemento > 0 && bruto != nullptr) {
      complemento = CString(bruto);
      complemento.Replace("\r", "");
    }
  }
  // The accounts are put into the template before the complement is joined, so text typed in the
  // complement is not searched for account marks.
  modelo = SubstituiContasNoHistorico(modelo, lancamento.contaSaida, lancamento.contaEntrada);
  texto = MontaHistorico(modelo.c_str(), complemento, nullptr, nullptr, nullptr, nullptr);
  // Together with the removal of carriage returns above, this puts the history on one line: a
  // complement "a\r\nb" becomes "a\nb" and then "a b". Line breaks in the template are replaced as
  // well.
  texto.Replace("\n", " ");
  return S_OK;
}

HRESULT CRelatoriosTesouraria::HistoricoCurto(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  if (lancamento.historico == 0)
    return S_OK;
  REG_HISTORICO historico{};
  const HRESULT hr = LeDadosHistorico(lancamento.historico, &historico);
  // A failed read ends the report here, while Historico carries on with an empty template.
  if (FAILED(hr))
    return hr;
  texto = TextoCampo(historico.textoCurto);
  return S_OK;
}

HRESULT CRelatoriosTesouraria::TituloBaixado(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  // A code below 1 means the entry settles no title, and the cell stays blank.
  if (lancamento.codigoMensalTitulo < 1)
    return S_OK;
  WORD mesAno = 0;
  DWORD numero = 0;
  // The stored code holds the title's month and year together with its number, which BuscaTitulo
  // wants apart.
  DesmontaCodigoMensal(static_cast<DWORD>(lancamento.codigoMensalTitulo), &mesAno, &numero);
  // Requested here too, because IniciaMontagem obtains it only for layouts with title or account
  // fields.
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  tagREG_RECPAGPS titulo{};
  BSTR complemento = nullptr;
  const HRESULT hr = m_pRecPag->BuscaTitulo(static_cast<LONG>(numero), mesAno, &titulo, &complemento);
  const BstrPtr dono(complemento);
  if (FAILED(hr))
    return hr;
  REG_DADOS_CFRT pessoa{};
  // Both records start zeroed and neither result is tested, so a name that is not found leaves a
  // gap in the text and the title's number and value still show.
  GetDadosCFRT(titulo.clienteFornecedor, &pessoa);
  tagREG_CADDOCPS documento{};
  GetDadosDocumento(titulo.tipoDocumento, &documento);
  const CY valor = titulo.valorTitulo;
  texto = TextoCampo(pessoa.nome) + " - " + TextoCampo(documento.nome) + " " +
          TextoLimitado(titulo.numeroTitulo, sizeof titulo.numeroTitulo) + " - VLR " + Decimais(valor);
  return S_OK;
}

HRESULT CRelatoriosTesouraria::GradeContabil(const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  if (const auto guardada = m_grades.find(lancamento.gradeContabil); guardada != m_grades.end()) {
    texto = guardada->second;
    return S_OK;
  }
  if (const HRESULT hr = PonteiroIntegracao(); FAILED(hr))
    return hr;
  _REG_HEADER_GRADE_ps cabecalho{};
  // Only the heading's name is shown, but LeGrade also writes the grid's lines, so it needs a
  // buffer. Its size must match the LINHAS_GRADE passed as the limit.
  std::vector<_REG_GRADE_CONTABILIZACAO_ps> linhas(LINHAS_GRADE);
  WORD quantidade = 0;
  const HRESULT hr = m_pIntegracao->LeGrade(lancamento.gradeContabil, &cabecalho, LINHAS_GRADE, &quantidade,
                                            linhas.data());
  if (FAILED(hr))
    return hr;
  texto = TextoCampo(cabecalho.nome);
  m_grades[lancamento.gradeContabil] = texto;
  return S_OK;
}

HRESULT CRelatoriosTesouraria::LeCheque(const tagREG_TESOURARIAPS& lancamento)
{
  BSTR bruto = nullptr;
  const HRESULT hr = m_pTesouraria->BuscaCheque(lancamento.referenciaCheque, &m_cheque, &bruto);
  // Stored before the result is tested, so the string has an owner even on failure. It is kept
  // beside the copy in m_textoCheque because field 407 passes the original string on.
  m_textosCheque.reset(bruto);
  if (FAILED(hr))
    return hr;
  if (bruto != nullptr)
    m_textoCheque = CString(bruto);
  return S_OK;
}

HRESULT CRelatoriosTesouraria::TextoDoCheque(WORD campo, const tagREG_TESOURARIAPS& lancamento, CString& texto)
{
  // Without a cheque the record is all zeros, and formatting it would print a zero value in field
  // 406; the cell is left blank instead.
  if (!m_temCheque)
    return S_OK;
  switch (campo) {
    case 401: {
      // The account comes from the cheque and not from the entry.
      const WORD conta = NaPosicao<WORD>(m_cheque, CHEQUE_CONTA);
      _REG_BANCO_ps banco{};
      const HRESULT hr = m_pBanco->Le(conta, &banco);
      // Released ahead of the failure test, as in TextoDaConta, so both paths free it.
      CoTaskMemFree(banco.filiais.Solta());
      if (FAILED(hr))
        return hr;
      texto = NomeCurto(conta) + " - " + TextoCampo(banco.numeroConta) + " - " + TextoCampo(banco.nome) + " - " +
              TextoCampo(banco.agencia);
      return S_OK;
    }
    case 402: texto = CString(NaPosicao<char>(m_cheque, CHEQUE_FLAG_55)); return S_OK;
    case 403: texto = CString(NaPosicao<char>(m_cheque, CHEQUE_FLAG_54)); return S_OK;
    case 404: {
      const int fim = m_textoCheque.Find("\n");
      // Only the first line of the text is shown: "abc\ndef" gives "abc". The limit is applied
      // after that cut, so it acts only on a first line longer than 511.
      texto = (fim < 0 ? m_textoCheque : m_textoCheque.Left(fim)).Left(static_cast<int>(MAXIMO_TEXTO_CHEQUE));
      return S_OK;
    }
    case 405: texto = Numero(NaPosicao<LONG>(m_cheque, CHEQUE_NUMERO)); return S_OK;
    case 406: texto = FormataValor(NaPosicao<CY>(m_cheque, CHEQUE_VALOR)); return S_OK;
    // Relies on IniciaMontagem having started m_verso, which it does whenever the layout has a
    // cheque field; m_temCheque cannot be true otherwise.
    case 407: texto = VersoDoCheque(m_verso, m_cheque, m_textosCheque.get(), lancamento.transacao); return S_OK;
    default: return S_OK;
  }
}

const CRecPagTes::REG_VALORES_LANCAMENTO& CRelatoriosTesouraria::ValoresDoLancamento(
    const tagREG_TESOURARIAPS& lancamento)
{
  if (!m_valores) {
    // The calculator works on a list of entries, so it is emptied before and after: before, so
    // that index 0 is this entry, and after, so that the entry does not stay behind for the next
    // use.
    m_recPagTes.RemoveLancamentos();
    m_recPagTes.SetLancamento(lancamento);
    m_valores = m_recPagTes.GetValoresLancamento(0);
    m_recPagTes.RemoveLancamentos();
  }
  // The reference points into m_valores and is good only until ImprimeLinhaLancamento resets it
  // for the next entry.
  return *m_valores;
}

CString CRelatoriosTesouraria::ValorDoLancamento(const tagREG_TESOURARIAPS& lancamento, WORD campo)
{
  const CRecPagTes::REG_VALORES_LANCAMENTO& valores = ValoresDoLancamento(lancamento);
  // The order of this table must follow fields 150 to 158, since the field number less 150 is the
  // index: field 155 takes position 5, valorPisCofinsCsll. Callers must pass only 144, 145 or a
  // number in that range, as the index is not checked.
  const CY* const porCampo[] = {&valores.valorInss,   &valores.valorIss,     &valores.valorPis,
                                &valores.valorCofins, &valores.valorCsll,    &valores.valorPisCofinsCsll,
                                &valores.valorCaucao, &valores.valorOutros1, &valores.valorOutros2};
  const CY valor = campo == 144   ? valores.valorIrrf
                   : campo == 145 ? valores.valorAdiantamento
                                  : *porCampo[campo - 150];
  return Positivo(valor);
}

HRESULT CRelatoriosTesouraria::DatasDosTitulos(const tagREG_TESOURARIAPS& lancamento, std::size_t posicao,
                                               CString& texto)
{
  texto.Empty();
  if (!m_datasTitulos) {
    if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
      return hr;
    BLOCO_LISTA<tagREG_ASSINATURAPS>* bloco = nullptr;
    const HRESULT hr = m_pRecPag->BuscaAssinaturas(DataParaMesAno(lancamento.dataLancamento), lancamento.numero,
                                                   LISTA_DO_LANCAMENTO, &bloco);
    // The items are taken out of the server's block before the result is tested, so the block is
    // dealt with on failure as well.
    std::vector<tagREG_ASSINATURAPS> itens = SoltaItens(bloco);
    if (FAILED(hr))
      return hr;
    // An entry with no titles stores an empty list, which still counts as read, so the second date
    // field does not ask the server again.
    m_datasTitulos = std::move(itens);
  }
  for (const tagREG_ASSINATURAPS& item : *m_datasTitulos) {
    WORD data = 0;
    // Copied byte by byte because the offset inside the item need not be aligned for a two-byte
    // value.
    std::memcpy(&data, item.bytes + posicao, sizeof data);
    // An empty text marks the first item. Dates D, D, D give D, and D, D, E give "Diversas". A
    // later 0 also differs, since it formats as empty, so D, 0 gives "Diversas" too, while 0 in
    // the first item ends the search with a blank cell.
    if (texto.IsEmpty()) {
      if (data == 0)
        break;
      texto = Data(data);
    } else if (texto != Data(data)) {
      texto = "Diversas";
      break;
    }
  }
  return S_OK;
}

CString CRelatoriosTesouraria::LimiteDaConta(const tagREG_TESOURARIAPS& lancamento) const
{
  const auto conta = std::ranges::find_if(m_contas, [&lancamento](const ContaExtrato& c) {
    // Rows that total other accounts are passed over, so their code cannot be taken for the
    // entry's account. The first remaining row that matches either account gives the limit, and no
    // match leaves the cell blank.
    return c.tipo != LINHA_TOTAL && (c.codigo == lancamento.contaEntrada || c.codigo == lancamento.contaSaida);
  });
  return conta != m_contas.end() ? FormataValor(conta->limite) : CString();
}
