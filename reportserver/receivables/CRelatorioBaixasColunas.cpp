// The columns of the settlements report and their printers: 101-146 the
// settlement, 201-233 its title, 301-319 the title's origin, 401-417 the
// title's complements, 501-512 the classification of title and settlement.
#include "reportserver/receivables/CRelatorioBaixas.h"

#include <cstring>
#include <memory>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/Arredondamento.h"
#include "framework/Atraso.h"
#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Historico.h"
#include "framework/Juros.h"
#include "framework/Origem.h"
#include "framework/UnidadesValor.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/core/UtilitariosRelatorio.h"
#include "servers/interfaces/RegistrosIntegracao.h"

namespace {

// Declares the report's columns and fills them for the current line. CamposDoRelatorio registers
// the table; afterwards ImprimeColunas offers each chosen column to the five printers, and each
// acts on its own hundred and answers S_OK for the rest. The printers read the title, settlement,
// values and classification that ImprimeBaixa has loaded into members, so they work only within a
// line it has begun. On subordinate lines the settlement, title and complement columns are set to
// null, while origin and classification columns go on with their next entry.
constexpr REG_CAMPO_RELATORIO CAMPOS[] = {
    {101, 12, CAMPO_TEXTO, 0},  {102, 64, CAMPO_TEXTO, 0},  {103, 2, CAMPO_USHORT, 0},  {104, 64, CAMPO_TEXTO, 0},
    {105, 14, CAMPO_TEXTO, 0},  {106, 64, CAMPO_TEXTO, 0},  {107, 20, CAMPO_TEXTO, 0},  {108, 2, CAMPO_DATA, 0},
    {109, 2, CAMPO_DATA, 0},    {110, 2, CAMPO_DATA, 0},    {111, 4, CAMPO_TEXTO, 0},   {112, 8, CAMPO_MOEDA, 0},
    {113, 8, CAMPO_MOEDA, 0},   {114, 8, CAMPO_MOEDA, 0},   {115, 8, CAMPO_MOEDA, 0},   {116, 8, CAMPO_MOEDA, 0},
    {117, 8, CAMPO_MOEDA, 0},   {118, 8, CAMPO_MOEDA, 0},   {119, 8, CAMPO_MOEDA, 0},   {120, 8, CAMPO_MOEDA, 0},
    {121, 8, CAMPO_MOEDA, 0},   {122, 8, CAMPO_MOEDA, 0},   {123, 8, CAMPO_MOEDA, 0},   {124, 8, CAMPO_MOEDA, 0},
    {125, 8, CAMPO_MOEDA, 0},   {126, 8, CAMPO_MOEDA, 0},   {127, 8, CAMPO_MOEDA, 0},   {128, 8, CAMPO_MOEDA, 0},
    {129, 2, CAMPO_USHORT, 0},  {130, 12, CAMPO_TEXTO, 0},  {131, 10, CAMPO_TEXTO, 0},  {132, 4, CAMPO_LONG, 0},
    {133, 8, CAMPO_MOEDA, 0},   {134, 8, CAMPO_MOEDA, 0},   {135, 128, CAMPO_TEXTO, 0}, {136, 8, CAMPO_MOEDA, 0},
    {137, 8, CAMPO_MOEDA, 0},   {138, 8, CAMPO_MOEDA, 0},   {139, 8, CAMPO_MOEDA, 0},   {140, 8, CAMPO_MOEDA, 0},
    {141, 8, CAMPO_MOEDA, 0},   {142, 4, CAMPO_LONG, 0},    {143, 8, CAMPO_MOEDA, 0},   {144, 8, CAMPO_MOEDA, 0},
    {145, 8, CAMPO_MOEDA, 0},   {146, 8, CAMPO_MOEDA, 0},

    {201, 12, CAMPO_TEXTO, 0},  {202, 2, CAMPO_USHORT, 0},  {203, 64, CAMPO_TEXTO, 0},  {204, 32, CAMPO_TEXTO, 0},
    {205, 64, CAMPO_TEXTO, 0},  {206, 33, CAMPO_DATA_TEXTO, 0}, {207, 2, CAMPO_DATA, 0}, {208, 2, CAMPO_DATA, 0},
    {209, 2, CAMPO_DATA, 0},    {210, 16, CAMPO_TEXTO, 0},  {211, 12, CAMPO_TEXTO, 0},  {212, 64, CAMPO_TEXTO, 0},
    {213, 8, CAMPO_MOEDA, 0},   {214, 25, CAMPO_TEXTO, 0},  {215, 4, CAMPO_TEXTO, 0},   {216, 4, CAMPO_TEXTO, 0},
    {217, 512, CAMPO_TEXTO, 0}, {218, 64, CAMPO_TEXTO, 0},  {219, 12, CAMPO_TEXTO, 0},  {220, 12, CAMPO_TEXTO, 0},
    {221, 33, CAMPO_TEXTO, 0},  {222, 10, CAMPO_TEXTO, 0},  {223, 100, CAMPO_TEXTO, 0}, {224, 4, CAMPO_LONG, 0},
    {225, 33, CAMPO_DATA_TEXTO, 0}, {226, 8, CAMPO_MOEDA, 0}, {227, 33, CAMPO_DATA_TEXTO, 0}, {228, 11, CAMPO_TEXTO, 0},
    {229, 16, CAMPO_DATA_TEXTO, 0}, {230, 16, CAMPO_DATA_TEXTO, 0}, {231, 0, CAMPO_TEXTO_LIVRE, 0},
    {232, 32, CAMPO_TEXTO, 0},  {233, 32, CAMPO_TEXTO, 0},

    {301, 15, CAMPO_TEXTO, 0},  {302, 10, CAMPO_TEXTO, 0},  {303, 8, CAMPO_MOEDA, 0},   {304, 8, CAMPO_MOEDA, 0},
    {305, 8, CAMPO_MOEDA, 0},   {306, 8, CAMPO_MOEDA, 0},   {307, 8, CAMPO_MOEDA, 0},   {308, 8, CAMPO_MOEDA, 0},
    {309, 8, CAMPO_MOEDA, 0},   {310, 8, CAMPO_MOEDA, 0},   {311, 8, CAMPO_MOEDA, 0},   {312, 8, CAMPO_MOEDA, 0},
    {313, 8, CAMPO_MOEDA, 0},   {314, 8, CAMPO_MOEDA, 0},   {315, 8, CAMPO_MOEDA, 0},   {316, 8, CAMPO_MOEDA, 0},
    {317, 8, CAMPO_MOEDA, 0},   {318, 8, CAMPO_MOEDA, 0},   {319, 8, CAMPO_MOEDA, 0},

    {401, 12, CAMPO_TEXTO, 0},  {402, 64, CAMPO_TEXTO, 0},  {403, 10, CAMPO_TEXTO, 0},  {404, 64, CAMPO_TEXTO, 0},
    {405, 8, CAMPO_MOEDA, 0},   {406, 8, CAMPO_MOEDA_4, 0}, {407, 10, CAMPO_TEXTO, 0},  {408, 8, CAMPO_MOEDA, 0},
    {409, 8, CAMPO_MOEDA_4, 0}, {410, 2, CAMPO_DATA, 0},    {411, 8, CAMPO_MOEDA, 0},   {412, 8, CAMPO_MOEDA_4, 0},
    {413, 2, CAMPO_DATA, 0},    {414, 12, CAMPO_TEXTO, 0},  {415, 32, CAMPO_TEXTO, 0},  {416, 8, CAMPO_MOEDA, 0},
    {417, 8, CAMPO_MOEDA, 0},

    {501, 12, CAMPO_TEXTO, 0},  {502, 34, CAMPO_TEXTO, 0},  {503, 54, CAMPO_TEXTO, 0},  {504, 8, CAMPO_MOEDA, 0},
    {505, 12, CAMPO_TEXTO, 0},  {506, 34, CAMPO_TEXTO, 0},  {507, 54, CAMPO_TEXTO, 0},  {508, 8, CAMPO_MOEDA, 0},
    {509, 6, CAMPO_TEXTO, 0},   {510, 6, CAMPO_TEXTO, 0},   {511, 512, CAMPO_TEXTO, 0}, {512, 40, CAMPO_TEXTO, 0},
};
// 46 settlement, 33 title, 19 origin, 17 complement and 12 classification columns make 127. A new
// column needs a row in the table, a case in its printer, a range check that admits it and a new
// count here.
static_assert(std::size(CAMPOS) == 127);

// Positions in the master record.
constexpr std::size_t JUROS_RECEBER = 587;
// Each side has its own interest formula in the master record; column 113 picks the byte by
// EhPagar.
constexpr std::size_t JUROS_PAGAR = 598;

// A field of a record that the report knows only by its position.
template <class Campo, class Registro>
Campo Em(const Registro& registro, std::size_t posicao)
{
  // The bytes are copied out, so the position need not be aligned for the field's type. Nothing
  // checks the position: it plus the field's size must stay within the record.
  static_assert(std::is_trivially_copyable_v<Registro>);
  Campo campo{};
  std::memcpy(&campo, reinterpret_cast<const BYTE*>(&registro) + posicao, sizeof campo);
  return campo;
}

template <class Registro>
CString TextoEm(const Registro& registro, std::size_t posicao, std::size_t largura)
{
  // Reads no further than the end of the record, even when `largura` asks for more, and stops at
  // the first terminator.
  const char* const inicio = reinterpret_cast<const char*>(&registro) + posicao;
  return CString(inicio, static_cast<int>(strnlen(inicio, std::min(largura, sizeof(Registro) - posicao))));
}

// Drops the carriage returns and keeps the line feeds, so a break of two characters becomes one.
CString SemRetornos(CString texto)
{
  texto.Remove('\r');
  return texto;
}

// A date without a month gives an empty text, which CodigoComMesAno passes on as an empty code.
CString MesAnoTexto(WORD data)
{
  const WORD mesAno = DataParaMesAno(data);
  if (mesAno == 0)
    return CString();
  char texto[16]{};
  MesAnoParaString(mesAno, texto, FALSE);
  return texto;
}

// "mmyy-nnnnnn": the month/year of `data` without its slash and a number.
CString CodigoComMesAno(WORD data, LONG numero)
{
  CString mesAno = MesAnoTexto(data);
  if (mesAno.IsEmpty())
    return CString();
  mesAno.Remove('/');
  CString codigo;
  // The number is padded to six digits, 123 becoming 000123; a longer number is printed in full,
  // not cut.
  codigo.Format("%s-%06d", static_cast<const char*>(mesAno), static_cast<int>(numero));
  return codigo;
}

// An unset mark prints nothing, which keeps it apart from a plain no. A value other than `sim` and
// 0 reads as "Não".
CString SimNao(char valor, char sim = 'S')
{
  if (valor == 0)
    return CString();
  return valor == sim ? "Sim" : "Não";
}

CY Zero() { return CY{}; }

// The occurrence's text (an automation string at 14) and kind (at 18).
CString TextoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  // The slot is a bitwise copy of the one in the record, used just to read the text. It is not
  // released here, since the record still holds the same string.
  BstrSlot texto{};
  std::memcpy(&texto, ocorrencia.bytes + 14, sizeof texto);
  return CString(texto.Resolve());
}

BYTE TipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return ocorrencia.bytes[18]; }

// A value of the complements that is negative when it stands for a rate.
CY ValorOuPercentual(CY valor, CY valorTitulo)
{
  // Amounts count in ten-thousandths. A stored -25000 is the rate 2.5: on a title of 1000.00 it
  // gives 25.00, rounded to two places. Zero and above is already an amount and is returned as it
  // stands.
  if (valor.int64 >= 0)
    return valor;
  CY absoluto{};
  absoluto.int64 = -valor.int64;
  return CalculaValorPercentual(valorTitulo, absoluto, 2);
}

}  // namespace

void CRelatorioBaixas::CamposDoRelatorio()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::CamposDoRelatorio");
  SetTotalCamposRelatorio(static_cast<WORD>(std::size(CAMPOS)), CAMPOS);
}

// These helpers hand SetCampo the address of their own parameter, which is valid just during the
// call. The type behind it must match the column's row in the table: a WORD for dates and
// CAMPO_USHORT, a LONG for CAMPO_LONG, a CY for the money types.
void CRelatorioBaixas::Texto(WORD campo, const CString& texto) { SetCampo(campo, &texto); }
void CRelatorioBaixas::Moeda(WORD campo, CY valor) { SetCampo(campo, &valor); }
void CRelatorioBaixas::Data(WORD campo, WORD data) { SetCampo(campo, &data); }
void CRelatorioBaixas::Numero16(WORD campo, WORD numero) { SetCampo(campo, &numero); }
void CRelatorioBaixas::Numero32(WORD campo, LONG numero) { SetCampo(campo, &numero); }

// Date 0 gives an empty text instead of a formatted date.
CString CRelatorioBaixas::DataTexto(WORD data) const
{
  if (data == 0)
    return CString();
  char texto[16]{};
  DataParaString(data, texto, FALSE);
  return texto;
}

// Columns 206, 221 and 225 share it: the due date (or its month/year) while
// the due-date condition is 0 or 1, else the condition's name.
CString CRelatorioBaixas::VencimentoTexto(const tagREG_RECPAGPS& titulo, bool mesAno)
{
  // With a condition of 2 or above the due date is not looked at; the name of the condition stands
  // in for both the date and the month.
  if (titulo.estadoCalculo <= 1)
    return mesAno ? MesAnoTexto(titulo.vencimento) : DataTexto(titulo.vencimento);
  CString nome;
  m_dadosRelatorio.GetNomeVencimento(titulo.estadoCalculo, nome);
  return nome;
}

// Connects to the integration server at the first use and keeps the pointer for later lines. The
// call wants room for the grid's lines as well, so a full-size array is supplied, but only the
// text at the start of the header is used.
HRESULT CRelatorioBaixas::TextoIntegracao(WORD numero, CString& texto)
{
  if (!m_pIntegracao)
    if (const HRESULT hr = PonteiroIntegracao(); FAILED(hr))
      return hr;
  _REG_HEADER_GRADE_ps cabecalho{};
  auto linhas = std::make_unique<_REG_GRADE_CONTABILIZACAO_ps[]>(MAXIMO_LINHAS_GRADE);
  WORD quantidade = 0;
  if (const HRESULT hr = m_pIntegracao->LeGrade(numero, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas.get());
      FAILED(hr))
    return hr;
  texto = TextoEm(cabecalho, 0, sizeof cabecalho);
  return S_OK;
}

// Gives the date at `posicao` of the signatures when they agree on it, and "Diversas" as soon as
// one differs. Without signatures `texto` stays as the caller passed it, which is empty for
// columns 229 and 230.
HRESULT CRelatorioBaixas::DataAssinaturas(const tagREG_RECPAGPS& titulo, std::size_t posicao, CString& texto)
{
  BLOCO_LISTA<tagREG_ASSINATURAPS>* resposta = nullptr;
  const HRESULT hr = m_pRecPag->BuscaAssinaturas(DataParaMesAno(titulo.emissao), titulo.numero, 0, &resposta);
  if (resposta != nullptr) {
    // The items and the count are taken out before the block is freed. This is done also when the
    // call failed, so a block that came with a failure is not left behind.
    const MemoriaTarefaPtr<tagREG_ASSINATURAPS> itens(resposta->itens.Solta());
    const WORD quantidade = resposta->quantidade;
    CoTaskMemFree(resposta);
    if (SUCCEEDED(hr) && quantidade > 0 && itens) {
      const WORD primeira = Em<WORD>(itens.get()[0], posicao);
      texto = DataTexto(primeira);
      for (WORD i = 1; i < quantidade; ++i)
        if (Em<WORD>(itens.get()[i], posicao) != primeira)
          texto = "Diversas";
    }
  }
  return FAILED(hr) ? hr : S_OK;
}

// Prints the settlement's columns. Most come straight from the record; the others are computed
// from the title, looked up through m_dadosRelatorio or taken from m_recPagTes, where the current
// title has index 0.
HRESULT CRelatorioBaixas::ImprimeDadosBaixa(LONG indice, WORD campo, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::ImprimeDadosBaixa");
  if (campo < 101 || campo > 146)
    return S_OK;
  if (subordinada) {
    // The column is set to null explicitly, so a subordinate line does not repeat the amounts of
    // the main line.
    SetCampo(campo, nullptr);
    return S_OK;
  }
  const tagREG_BAIXAPS& baixa = Baixa(indice);
  const tagREG_RECPAGPS& titulo = TituloDaBaixa(indice);
  const WORD data = baixa.dataBaixa;
  CString texto;
  switch (campo) {
    case 101: Texto(campo, CodigoComMesAno(titulo.emissao, baixa.numeroBaixa)); break;
    case 102:
      m_dadosRelatorio.GetDescricaoContaBancaria(baixa.banco, texto, 4);
      Texto(campo, texto);
      break;
    case 103: {
      REG_FILIAL filial{};
      m_dadosRelatorio.LeFilial(baixa.filial, &filial);
      Numero16(campo, filial.codigo);
      break;
    }
    case 104:
      m_dadosRelatorio.GetNomeFilial(baixa.filial, texto);
      Texto(campo, texto);
      break;
    case 105: {
      // The record starts out zeroed, and its short text is used only after a successful read;
      // otherwise the column is empty.
      _REG_DOCUMENTOPS tipo{};
      if (m_dadosRelatorio.LeTipoCobranca(Em<BYTE>(baixa, 289), &tipo) == S_OK)
        texto = TextoCampo(tipo.textoCurto);
      Texto(campo, texto);
      break;
    }
    case 106:
      m_dadosRelatorio.GetNomeTipoCobranca(Em<BYTE>(baixa, 289), texto);
      Texto(campo, texto);
      break;
    case 107: Texto(campo, TextoCampo(baixa.numero)); break;
    case 108: Data(campo, data); break;
    case 109: Data(campo, baixa.vencimentoPagto); break;
    case 110: Data(campo, baixa.disponibilidade); break;
    case 111: {
      const char marca = baixa.marca291;
      // The mark reads in opposite ways on the two sides: 'S' gives "Sim" for payables, while for
      // receivables it is 'N' that gives "Sim". No mark gives an empty text.
      Texto(campo, marca == 0 ? CString() : marca == (EhPagar() ? 'S' : 'N') ? "Sim" : "Não");
      break;
    }
    case 112: Moeda(campo, baixa.valorPrincipal); break;
    case 113: {
      // Columns 113, 115 and 117 show interest, fine and discount as calculated for the settlement
      // date; 114, 116 and 118 beside them show what the settlement recorded. Without a settlement
      // date the calculated ones are zero.
      const char formula = static_cast<char>(m_mestre.bytes[EhPagar() ? JUROS_PAGAR : JUROS_RECEBER]);
      Moeda(campo, data != 0 ? CalculaJurosTitulo(data, titulo, formula) : Zero());
      break;
    }
    case 114: Moeda(campo, baixa.juros); break;
    case 115: Moeda(campo, data != 0 ? CalculaMultaTitulo(data, titulo) : Zero()); break;
    case 116: Moeda(campo, baixa.multa); break;
    case 117: Moeda(campo, data != 0 ? CalculaDesconto(data, titulo) : Zero()); break;
    case 118: Moeda(campo, baixa.desconto); break;
    case 119: Moeda(campo, baixa.adiantamento); break;
    case 120: Moeda(campo, baixa.abatimentos); break;
    case 121: Moeda(campo, baixa.devolucoes); break;
    case 122: Moeda(campo, baixa.comissao); break;
    case 123: Moeda(campo, baixa.variacaoMonetaria); break;
    case 124: Moeda(campo, baixa.variacaoCambial); break;
    case 125: Moeda(campo, baixa.despesaCobranca); break;
    case 126: Moeda(campo, baixa.despesasCartoriais); break;
    case 127: Moeda(campo, CalculaValorLiquidoBaixa(baixa, titulo.tipo)); break;
    case 128: {
      // Running balance. The sum starts again when the title's key changes and grows by the
      // principal of each settlement that reaches this column: a title of 1000.00 with settlements
      // of 300.00 and 200.00 shows 700.00, then 500.00. It depends on the order set by BaixaAntes
      // and on one call per settlement.
      const DWORD chave = MontaCodigoMensal(baixa.mesAno, static_cast<DWORD>(baixa.numeroTitulo));
      if (chave != m_dwChaveSaldo) {
        m_dwChaveSaldo = chave;
        m_cySaldo = Zero();
      }
      m_cySaldo.int64 += baixa.valorPrincipal.int64;
      CY saldo{};
      saldo.int64 = titulo.valorTitulo.int64 - m_cySaldo.int64;
      Moeda(campo, saldo);
      break;
    }
    case 129: {
      // Rules 0 and 1 are both a plain due date; a title due by a rule record
      // (2 and above) is never late.
      const bool atrasada = titulo.estadoCalculo <= 1 && titulo.vencimento != 0 && data > titulo.vencimento;
      Numero16(campo, atrasada ? static_cast<WORD>(CalculaDiasAtraso(titulo.vencimento, data)) : WORD{0});
      break;
    }
    case 130: Texto(campo, MesAnoTexto(data)); break;
    case 131:
      // One of the places where a printer can fail: the failure goes up through ImprimeColunas and
      // ends the run.
      if (const HRESULT hr = TextoIntegracao(Em<WORD>(baixa, 246), texto); FAILED(hr))
        return hr;
      Texto(campo, texto);
      break;
    case 132: Numero32(campo, Em<LONG>(baixa, 10)); break;
    case 133: Moeda(campo, baixa.inadimplencia); break;
    case 134: Moeda(campo, baixa.retencoes); break;
    case 135: {
      // Tells none, one and several occurrences apart: the text is shown only when there is
      // exactly one.
      const WORD quantidade = m_recPagTes.GetQuantidadeOcorrencias(0);
      texto = quantidade == 0 ? CString("Nenhum")
              : quantidade == 1 ? TextoOcorrencia(m_recPagTes.GetOcorrencia(0, 0))
                                : CString("Vários");
      Texto(campo, texto);
      break;
    }
    case 136: Moeda(campo, baixa.valorBaseSubstituto); break;
    case 137: Moeda(campo, baixa.retencaoCofins); break;
    case 138: Moeda(campo, baixa.retencaoCsll); break;
    case 139: Moeda(campo, baixa.outrasRetencoes); break;
    case 140: Moeda(campo, baixa.retencaoPisCofinsCsll); break;
    case 141: Moeda(campo, baixa.retencaoPis); break;
    case 142: Numero32(campo, Em<LONG>(m_recPagTes.GetRecibo(baixa.numeroRecibo), 12)); break;
    case 143: Moeda(campo, baixa.valorOutros1); break;
    case 144: Moeda(campo, baixa.valorOutros2); break;
    case 145: Moeda(campo, baixa.taxaAdministrativa); break;
    case 146: Moeda(campo, baixa.retencaoIrrf); break;
    default: break;
  }
  return S_OK;
}

// Prints the title's columns. Lookups are made inside the case that needs them, so a layout pays
// just for the columns it chose; columns 217, 222, 229 and 230 go back to a server for each
// settlement line.
HRESULT CRelatorioBaixas::ImprimeDadosTitulo(LONG indice, WORD campo, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::ImprimeDadosTitulo");
  if (campo < 201 || campo > 233)
    return S_OK;
  if (subordinada) {
    SetCampo(campo, nullptr);
    return S_OK;
  }
  const tagREG_RECPAGPS& titulo = TituloDaBaixa(indice);
  const WORD mesAno = DataParaMesAno(titulo.emissao);
  CString texto;
  QVCFRT cfrt{};
  // A title without client or supplier skips the read and counts as not found, and the columns
  // that use it print an empty text or leave out that part.
  const auto leCfrt = [&] {
    return titulo.clienteFornecedor != 0 &&
           m_dadosRelatorio.LeCFRT(static_cast<DWORD>(titulo.clienteFornecedor), &cfrt) == S_OK;
  };
  switch (campo) {
    case 201: Texto(campo, CodigoComMesAno(titulo.emissao, titulo.numero)); break;
    case 202: {
      REG_FILIAL filial{};
      m_dadosRelatorio.LeFilial(titulo.filial, &filial);
      Numero16(campo, filial.codigo);
      break;
    }
    case 203:
      m_dadosRelatorio.GetNomeFilial(titulo.filial, texto);
      Texto(campo, texto);
      break;
    case 204: Texto(campo, leCfrt() ? TextoCampo(cfrt.codigoTexto) : CString()); break;
    case 205:
      // The kind asked for is 'F' in the payables report and 'C' in the receivables one.
      m_dadosRelatorio.GetNomeCFRTResumo(EhPagar() ? 'F' : 'C', titulo.clienteFornecedor, texto, FALSE);
      Texto(campo, texto);
      break;
    case 206: Texto(campo, VencimentoTexto(titulo, false)); break;
    case 207: Data(campo, titulo.dataPagar); break;
    case 208: Data(campo, titulo.emissao); break;
    case 209: Data(campo, titulo.dataEntSai); break;
    case 210: Texto(campo, TextoCampo(titulo.numeroTitulo)); break;
    case 211: {
      tagREG_CADDOCPS documento{};
      if (m_dadosRelatorio.LeDocumento(titulo.tipoDocumento, &documento) == S_OK)
        texto = TextoCampo(documento.textoCurto);
      Texto(campo, texto);
      break;
    }
    case 212:
      m_dadosRelatorio.GetNomeDocumento(titulo.tipoDocumento, texto);
      Texto(campo, texto);
      break;
    case 213: Moeda(campo, titulo.valorTitulo); break;
    // Index 0 answers the base currency, because LeMestre copied its name into the first slot.
    case 214: Texto(campo, titulo.numero > 0 ? NomeIndice(titulo.indiceMoeda) : CString()); break;
    case 215: Texto(campo, SimNao(titulo.previsao)); break;
    case 216: Texto(campo, SimNao(Em<char>(titulo, 444))); break;
    case 217: {
      BSTR complemento = nullptr;
      tagREG_RECPAGPS lido{};
      // The title is read again because its complement text comes only with this call; the record
      // itself is not used.
      const HRESULT hr = m_pRecPag->BuscaTitulo(titulo.numero, mesAno, &lido, &complemento);
      // Takes ownership of the text, so it is freed at the end of the case even when the result
      // was not S_OK and the text is ignored.
      const BstrPtr dono(complemento);
      const CString textoComplemento = hr == S_OK ? SemRetornos(CString(complemento)) : CString();
      CString modelo;
      REG_HISTORICO historico{};
      if (titulo.historico != 0 && m_dadosRelatorio.LeHistorico(titulo.historico, &historico) == S_OK)
        modelo = TextoCampo(historico.modelo);
      // The standard history supplies the model and the title its complement. Either may be empty:
      // a title without history number passes an empty model.
      Texto(campo, MontaHistorico(modelo, textoComplemento, nullptr, nullptr, nullptr, nullptr));
      break;
    }
    case 218: {
      if (leCfrt()) {
        REG_PORTADOR portador{};
        if (m_dadosRelatorio.LePortador(cfrt.codigo2070, &portador) == S_OK)
          texto = TextoCampo(portador.nome);
        // Joins the name with up to two pairs of text and digit, leaving out what is empty. Name
        // "X" with the pairs "0123", "4" and "5678", "" gives "X - 0123-4 - 5678"; without a name
        // the text starts at the first pair, with no dash in front.
        for (const auto& [principal, digito] : {std::pair{TextoCampo(cfrt.texto2090), TextoCampo(cfrt.texto2108)},
                                               std::pair{TextoCampo(cfrt.texto2072), TextoCampo(cfrt.texto2102)}}) {
          if (principal.IsEmpty())
            continue;
          if (!texto.IsEmpty())
            texto += " - ";
          texto += principal;
          if (!digito.IsEmpty())
            texto += "-" + digito;
        }
      }
      Texto(campo, texto);
      break;
    }
    case 219: Texto(campo, MesAnoTexto(titulo.emissao)); break;
    case 220: Texto(campo, MesAnoTexto(titulo.dataEntSai)); break;
    case 221: Texto(campo, VencimentoTexto(titulo, true)); break;
    case 222:
      if (const HRESULT hr = TextoIntegracao(titulo.gradeContabil, texto); FAILED(hr))
        return hr;
      Texto(campo, texto);
      break;
    case 223:
      if (titulo.referencia266 != 0) {
        // The reference packs month and number into one code, which is taken apart to build the
        // origin. A reference of 0 means no origin document, and the fixed text is printed.
        const DWORD codigo = static_cast<DWORD>(titulo.referencia266);
        REG_ORIGEM origem{};
        MontaOrigem(&origem, GetNumeroCodigoMensal(codigo), titulo.marcaNaoCopiada, GetMesAnoCodigoMensal(codigo));
        texto = GetDescricaoOrigem(origem.palavra, origem.mesano);
      } else {
        texto = "Módulo Financeiro";
      }
      Texto(campo, texto);
      break;
    case 224: Numero32(campo, titulo.documentoContabil); break;
    case 225:
      // The condition's name is asked for here even for 0 and 1, where 206 and 221 print the date.
      m_dadosRelatorio.GetNomeVencimento(titulo.estadoCalculo, texto);
      Texto(campo, texto);
      break;
    case 226: Moeda(campo, titulo.valorBaseSubstituto); break;
    case 227: {
      // Looks for the first occurrence of kind 1 with a date at byte 10 and stops there. Failing
      // that, the title's present due date is used if the condition is below 2, and otherwise the
      // condition's name.
      WORD original = 0;
      if (titulo.temOcorrencias != 'N')
        for (WORD i = 0; i < m_recPagTes.GetQuantidadeOcorrencias(0) && original == 0; ++i) {
          const tagREG_OCORRENCIA_1_PS ocorrencia = m_recPagTes.GetOcorrencia(0, i);
          if (TipoOcorrencia(ocorrencia) == 1)
            original = Em<WORD>(ocorrencia, 10);
        }
      if (original != 0)
        texto = DataTexto(original);
      else if (titulo.estadoCalculo < 2 && titulo.vencimento != 0)
        texto = DataTexto(titulo.vencimento);
      else
        m_dadosRelatorio.GetNomeVencimento(titulo.estadoCalculo, texto);
      Texto(campo, texto);
      break;
    }
    case 228:
      // A state other than 'P' and 'V', including an unset one, prints as "Autorizado".
      Texto(campo, titulo.estadoAutorizacao == 'P' ? "Pendente" : titulo.estadoAutorizacao == 'V' ? "Vetado" : "Autorizado");
      break;
    case 229:
    case 230:
      // The two columns differ only in the position of the date within the signature record: 2 for
      // 229 and 6 for 230.
      if (const HRESULT hr = DataAssinaturas(titulo, campo == 229 ? 2 : 6, texto); FAILED(hr))
        return hr;
      Texto(campo, texto);
      break;
    case 231:
      // The loop runs to the end, so the last occurrence of kind 7 wins. Line breaks become spaces
      // to keep the text on one line, a break of two characters giving two spaces.
      for (WORD i = 0; i < m_recPagTes.GetQuantidadeOcorrencias(0); ++i) {
        const tagREG_OCORRENCIA_1_PS ocorrencia = m_recPagTes.GetOcorrencia(0, i);
        if (TipoOcorrencia(ocorrencia) == 7)
          texto = TextoOcorrencia(ocorrencia);
      }
      texto.Replace('\r', ' ');
      texto.Replace('\n', ' ');
      Texto(campo, texto);
      break;
    case 232: Texto(campo, leCfrt() ? TextoCampo(cfrt.documento) : CString()); break;
    case 233: Texto(campo, leCfrt() ? TextoCampo(cfrt.classificacao) : CString()); break;
    default: break;
  }
  return S_OK;
}

// Prints collection type, bearer, interest, fine, discount and portfolio of the title. A read that
// fails here gives an empty text and does not end the run, unlike the failures the title printer
// reports.
HRESULT CRelatorioBaixas::ImprimeDadosComplemento(LONG indice, WORD campo, bool subordinada)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::ImprimeDadosComplemento");
  if (campo < 401 || campo > 417)
    return S_OK;
  if (subordinada) {
    SetCampo(campo, nullptr);
    return S_OK;
  }
  const tagREG_RECPAGPS& titulo = TituloDaBaixa(indice);
  CString texto;
  _REG_DOCUMENTOPS cobranca{};
  const auto leCobranca = [&] {
    return m_dadosRelatorio.LeTipoCobranca(static_cast<BYTE>(titulo.cobranca), &cobranca) == S_OK;
  };
  REG_PORTADOR portador{};
  // Bearer 0 means none, so no read is made and columns 403 and 404 stay empty.
  const auto lePortador = [&] {
    return titulo.portador != 0 && m_dadosRelatorio.LePortador(titulo.portador, &portador) == S_OK;
  };
  // Columns 408 to 412: a fine or discount held as a fixed amount or a rate.
  const auto encargo = [&](char tipo, LONG valor, bool comoValor) {
    CY lido{};
    // The kind decides whether the stored integer is an amount or a rate. On a title of 1000.00 a
    // rate of 2 gives 20.00 as value and 2 as rate; a fixed 20.00 gives the same pair by the
    // opposite calculation.
    const bool fixo = InteiroParaCurrency(tipo, valor, &lido) != FALSE;
    // Columns 408, 409, 411 and 412 show zero for a title number not above 0.
    if (titulo.numero <= 0)
      return Zero();
    if (comoValor)
      return fixo ? lido : CalculaValorPercentual(titulo.valorTitulo, lido, 2);
    return fixo ? CalculaPercentual(titulo.valorTitulo, lido, 4) : lido;
  };
  switch (campo) {
    case 401: Texto(campo, leCobranca() ? TextoCampo(cobranca.textoCurto) : CString()); break;
    case 402: Texto(campo, leCobranca() ? TextoCampo(cobranca.nome) : CString()); break;
    case 403: Texto(campo, lePortador() ? TextoCampo(portador.sigla) : CString()); break;
    // The name is read from byte 28 up to its terminator or the end of the record, whichever comes
    // first.
    case 404: Texto(campo, lePortador() ? TextoEm(portador, 28, sizeof portador - 28) : CString()); break;
    case 405: Moeda(campo, ArredondaCurrency(titulo.valorJuros, 2)); break;
    case 406: {
      CY taxa{};
      taxa.int64 = titulo.percJuros;  // ten-thousandths: 0.0001 each, as CY units
      Moeda(campo, ArredondaCurrency(taxa, 4));
      break;
    }
    case 407:
      Texto(campo, titulo.periodoJuros == 'D'   ? "Diário"
                   : titulo.periodoJuros == 'M' ? "Mensal"
                   : titulo.periodoJuros == 'A' ? "Anual"
                                                : "");
      break;
    case 408: Moeda(campo, encargo(titulo.tipoMulta, titulo.percMulta, true)); break;
    case 409: Moeda(campo, encargo(titulo.tipoMulta, titulo.percMulta, false)); break;
    case 410: Data(campo, titulo.inicioVigMulta); break;
    case 411: Moeda(campo, encargo(titulo.tipoDesconto, titulo.percDescCondicional, true)); break;
    case 412: Moeda(campo, encargo(titulo.tipoDesconto, titulo.percDescCondicional, false)); break;
    case 413: Data(campo, titulo.validadeDesconto); break;
    case 414:
    case 415:
      // Two steps: the title's collection key leads to the collection data, and the portfolio
      // number in there to the portfolio. Without a key, or if either read is not S_OK, both
      // columns are empty.
      if (titulo.chaveCobranca > 0) {
        REG_DADOS_COBRANCA dados{};
        REG_CARTEIRA_COBRANCA carteira{};
        if (m_pRecPag->BuscaDadosCobranca(titulo.chaveCobranca, &dados) == S_OK &&
            GetDadosCarteiraCobranca(dados.carteira, &carteira) == S_OK)
          texto = campo == 414 ? TextoCampo(carteira.sigla) : TextoCampo(carteira.nome);
      }
      Texto(campo, texto);
      break;
    // Held as an amount or, when negative, as a rate on the title's value; the same holds for 417.
    case 416: Moeda(campo, ValorOuPercentual(Em<CY>(titulo, 244), titulo.valorTitulo)); break;
    case 417: Moeda(campo, ValorOuPercentual(Em<CY>(titulo, 236), titulo.valorTitulo)); break;
    default: break;
  }
  return S_OK;
}

// Origin line of installment `parcela`: its invoice (E), its other
// withholdings (P) and the title's invoice entry parcela - 1 (N); all zero
// past the last installment.
HRESULT CRelatorioBaixas::ImprimeDadosOrigem(LONG /*indice*/, WORD parcela, WORD campo)
{
  // Needs m_valores filled by BuscaValores and the title set in m_recPagTes, which ImprimeBaixa
  // does before the first column. It has no test for subordinate lines, since each of them shows
  // the next installment.
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::ImprimeDadosOrigem");
  if (campo < 301 || campo > 319)
    return S_OK;
  REG_ZR_NOTA_FISCAL encargos{};
  CValoresFin::REG_DEMAIS_RETENCOES retencoes{};
  CRecPagTes::REG_NOTA nota{};
  // The check matters when the classification needs more lines than there are installments: with 2
  // installments and 3 lines, parcela 3 leaves the three records zeroed. The invoice list counts
  // from 0, so installment 2 reads entry 1.
  if (parcela >= 1 && parcela <= m_valores.GetNumeroParcelas()) {
    m_valores.MostraEncargos(parcela, encargos);
    m_valores.LeParcela(parcela, retencoes);
    nota = m_recPagTes.GetNota(0, static_cast<WORD>(parcela - 1));
  }
  // The withholdings come from two places: those kept by slot are read through this helper, the
  // others from the invoice entry.
  const auto retencao = [&retencoes](CValoresFin::SlotDemaisRetencoes slot) { return retencoes.cyValor[slot]; };
  switch (campo) {
    case 301: Texto(campo, TextoCampo(encargos.szNumero)); break;
    case 302: Texto(campo, TextoCampo(encargos.szSerie)); break;
    case 303: Moeda(campo, encargos.cyValorBruto); break;
    case 304: Moeda(campo, encargos.cyValorLiquido); break;
    case 305: Moeda(campo, nota.valorIrrf); break;
    case 306: Moeda(campo, retencao(CValoresFin::SLOT_INSS)); break;
    case 307: Moeda(campo, retencao(CValoresFin::SLOT_ISS)); break;
    case 308: Moeda(campo, nota.valorPis); break;
    case 309: Moeda(campo, nota.valorCofins); break;
    case 310: Moeda(campo, retencao(CValoresFin::SLOT_IRPJ)); break;
    case 311: Moeda(campo, nota.valorCsll); break;
    case 312: Moeda(campo, retencao(CValoresFin::SLOT_FUNRURAL)); break;
    case 313: Moeda(campo, retencao(CValoresFin::SLOT_ICMS)); break;
    case 314: Moeda(campo, retencao(CValoresFin::SLOT_IPI)); break;
    case 315: Moeda(campo, m_valores.GetSomaEncargosParcela(parcela)); break;
    case 316: Moeda(campo, nota.valorPisCofinsCsll); break;
    case 317: Moeda(campo, nota.valorCaucao); break;
    case 318: Moeda(campo, nota.valorOutros1); break;
    case 319: Moeda(campo, nota.valorOutros2); break;
    default: break;
  }
  return S_OK;
}

// Prints the classification columns for one line of the settlement. The place in the lists is
// searched again for each column, so nothing is carried over between calls except m_contas, which
// BuscaContas must have filled for this settlement.
HRESULT CRelatorioBaixas::ImprimeDadosClassificacao(LONG /*indice*/, WORD linha, WORD campo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::ImprimeDadosClassificacao");
  if (campo < 501 || campo > 512)
    return S_OK;
  // The accounting and management lines that fall on `linha`: each
  // accounting line takes as many lines as it has management lines.
  REG_ZR_CONTABIL contabil{};
  // Both records start zeroed, and whichever has no entry on this line stays so; its texts then
  // print empty and its amount zero.
  REG_ZR_GERENCIAL gerencial{};
  CString complemento;
  bool achada = false;
  const REG_ZR_CONTABIL* const contabeis = m_contas.GetContabeis();
  const REG_ZR_GERENCIAL* const gerenciais = m_contas.GetGerenciais();
  WORD atual = 0;
  for (WORD c = 0; c < m_contas.GetQtdeContabeis() && !achada; ++c) {
    WORD daConta = 0;
    for (WORD g = 0; g < m_contas.GetQtdeGerenciais() && !achada; ++g) {
      if (gerenciais[g].iConta != contabeis[c].iConta)
        continue;
      if (atual == linha) {
        achada = true;
        gerencial = gerenciais[g];
        // The account goes only with its first management line, so its amount is not repeated on
        // the following ones and totals count it once.
        if (daConta == 0) {
          contabil = contabeis[c];
          complemento = SemRetornos(m_contas.GetComplemento(c));
        }
      }
      ++daConta;
      ++atual;
    }
    // An account without management lines still takes a line of its own, as
    // QuantidadeLinhasClassificacao counts it.
    if (daConta == 0 && !achada) {
      if (atual == linha) {
        achada = true;
        contabil = contabeis[c];
        complemento = SemRetornos(m_contas.GetComplemento(c));
      }
      ++atual;
    }
  }
  // Lines past the classification, present when there are more installments, get null in these
  // columns and not a zero amount.
  if (!achada || linha >= m_wQtdeLinhasClassificacao) {
    SetCampo(campo, nullptr);
    return S_OK;
  }
  const bool temContabil = contabil.iConta != 0 || contabil.vValor.int64 != 0;
  // The lookups below run only for numbers other than 0, and their records start zeroed, so a
  // missing account, history or branch shows as empty text.
  REG_DADOS_CFRT conta{};
  if (temContabil && contabil.iConta != 0)
    GetDadosCFRT(contabil.iConta, &conta);
  _RegContaPS contaGerencial{};
  if (gerencial.iContaGerencial != 0)
    GetDadosGerencial(gerencial.iContaGerencial, &contaGerencial);
  REG_HISTORICO historico{};
  if (contabil.iHistorico != 0)
    m_dadosRelatorio.LeHistorico(contabil.iHistorico, &historico);
  REG_FILIAL filial{};
  if (contabil.iFilial != 0)
    m_dadosRelatorio.LeFilial(contabil.iFilial, &filial);
  CString texto;
  switch (campo) {
    case 501: Texto(campo, TextoCampo(conta.chave)); break;
    case 502: Texto(campo, TextoCampo(conta.classificacao)); break;
    case 503: Texto(campo, TextoCampo(conta.nome)); break;
    case 504: Moeda(campo, contabil.vValor); break;
    case 505: Texto(campo, TextoCampo(contaGerencial.codigo)); break;
    case 506: Texto(campo, TextoCampo(contaGerencial.classificacao)); break;
    case 507: Texto(campo, TextoCampo(contaGerencial.nome)); break;
    case 508: Moeda(campo, gerencial.vValor); break;
    case 509: Texto(campo, contabil.iHistorico != 0 ? TextoCampo(historico.textoCurto) : CString()); break;
    case 510:
      // Written as text so that a line without branch stays empty instead of printing 0.
      if (contabil.iFilial != 0)
        texto.Format("%d", static_cast<int>(filial.codigo));
      Texto(campo, texto);
      break;
    case 511: {
      // Built like column 217: the model of the standard history joined with the complement of the
      // accounting line, either of which may be empty.
      const CString modelo = contabil.iHistorico != 0 ? TextoCampo(historico.modelo) : CString();
      Texto(campo, MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr));
      break;
    }
    case 512: Texto(campo, contabil.iFilial != 0 ? TextoCampo(filial.nome) : CString()); break;
    default: break;
  }
  return S_OK;
}
