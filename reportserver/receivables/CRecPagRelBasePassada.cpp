// The movement report's fields of one pass of the subordinate lines: the
// occurrence, classification, invoice-item and settlement in hand. Pass 0
// adds to the title line; the others to a subordinate line, where a field
// without a value here gets an empty text.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "com/BstrPtr.h"
#include "framework/Datas.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/core/TextoCampo.h"

namespace {

constexpr WORD LARGURA_VAZIA = 32;
constexpr std::size_t OCORRENCIA_DATA = 12;
constexpr std::size_t OCORRENCIA_TIPO = 18;
// Type 7 splits the occurrence texts: field 137 shows them for this type alone and field 639 for
// the other types.
constexpr BYTE OCORRENCIA_GERAL = 7;
constexpr std::size_t BAIXA_FORMA_PAGAMENTO = 289;

// Indexed by the occurrence type less one, so type 1 is the first name and type 13 the last. The
// range test in field 143 must change along with this list.
constexpr const char* NOMES_OCORRENCIA[] = {
    "Prorrogação",         "Substituição",       "Inadimplência",
    "Devolução",           "Abatimento",         "Compensação",
    "Ocorrências Gerais",  "Variação Cambial",   "Negativação(Serasa)",
    "Baixa de negativação(Serasa)", "Negativação(Equifax)", "Baixa de negativação(Equifax)",
    "Retorno de Cobrança",
};

// The settlement's amounts shown as they are, by field.
struct ValorDaBaixa {
  WORD campo;
  std::size_t posicao;
};

constexpr ValorDaBaixa VALORES[] = {
    {608, 134}, {609, 62},  {618, 94},  {619, 118}, {620, 38},  {621, 126}, {623, 54},  {624, 86},
    {626, 78},  {628, 70},  {629, 110}, {630, 102}, {637, 142}, {638, 150}, {640, 46},  {641, 182},
    {642, 190}, {643, 198}, {644, 166}, {645, 174}, {647, 222}, {648, 230}, {649, 206}, {650, 214},
};

// Where each field of VALORES stands in the settlement record, by field
// from 600 on (0: not one of them).
constexpr WORD PRIMEIRO_VALOR = 600;
// Covers fields 600 to 652. A VALORES entry above 652 would index past the array while the table
// is built as a constant, and so would not compile.
constexpr std::size_t CAMPOS_DE_VALOR = 53;
constexpr std::array<std::size_t, CAMPOS_DE_VALOR> POSICAO_DO_VALOR = [] {
  std::array<std::size_t, CAMPOS_DE_VALOR> posicoes{};
  for (const ValorDaBaixa& item : VALORES) posicoes[item.campo - PRIMEIRO_VALOR] = item.posicao;
  return posicoes;
}();

// Field 650 gives index 50 and position 214; field 610 gives index 10, which holds 0. For a field
// below 600 the unsigned subtraction wraps to a huge index, and the range test keeps it from being
// used.
std::size_t PosicaoDoValor(WORD campo)
{
  const std::size_t indice = std::size_t{campo} - PRIMEIRO_VALOR;
  return campo >= PRIMEIRO_VALOR && indice < CAMPOS_DE_VALOR ? POSICAO_DO_VALOR[indice] : 0;
}

CY ValorEm(const void* registro, std::size_t posicao)
{
  // The amounts stand at places such as 134 and 62, not multiples of eight, so they are copied out
  // rather than read through a CY pointer.
  CY valor{};
  std::memcpy(&valor, static_cast<const BYTE*>(registro) + posicao, sizeof valor);
  return valor;
}

}  // namespace

LONG CRecPagRelBase::NumeroDoRecibo(LONG recibo)
{
  constexpr std::size_t NUMERO_NO_RECIBO = 12;
  // The flag is set before the attempt, so the server is created at most once: if that fails,
  // later receipts go straight to m_recPagTes instead of trying again.
  if (m_bTesourariaRecibosTentada == 0) {
    m_bTesourariaRecibosTentada = 1;
    CriaServidorRelatorio(m_pTesourariaRecibos, CLSID_QVZR_Tesouraria, [this](IQVZR_Tesouraria& servidor) {
      const BstrPtr empresa(m_strEmpresa.AllocSysString());
      return servidor.Inicializa(empresa.get(), m_wUsuario, m_lSessao);
    });
  }
  tagREG_RECIBOPS lido{};
  // Starting from a failure code sends the no-server case through the same fallback as a failed
  // read. S_FALSE counts as an answer, and lido is then used as it stands.
  HRESULT hr = E_NOTIMPL;
  if (m_pTesourariaRecibos)
    hr = m_pTesourariaRecibos->LeReciboSemTextos(recibo, &lido);
  // A server without the texts-free read answers through the whole receipt.
  if (hr != S_OK && hr != S_FALSE)
    lido = m_recPagTes.GetRecibo(recibo);
  LONG numero = 0;
  std::memcpy(&numero, reinterpret_cast<const BYTE*>(&lido) + NUMERO_NO_RECIBO, sizeof numero);
  return numero;
}

// Puts one field for the pass and returns S_OK, or a failure code when a needed read fails.
// S_FALSE means the field has no value here; SemValorNaPassada has by then filled a subordinate
// line where needed.
HRESULT CRecPagRelBase::CampoPassada(WORD campo, const Passada& passada, TituloEmCurso& emCurso)
{
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  const bool subordinada = passada.numero > 0;
  const bool passadaFiltro = subordinada && m_bFiltroGerencial;
  const bool primeira = passada.primeiraGerencial;
  const tagREG_BAIXAPS& b = passada.baixa;
  // Filter passes repeat title data, so the settlement is hidden there even when the pass holds
  // one; otherwise its values would appear on those lines too.
  const bool baixaVisivel = passada.temBaixa && !passadaFiltro;
  // Without a settlement in the pass its record is all zero; the flag and
  // branch columns show what that record gives (not on filter passes).
  const bool registroBaixa = !passadaFiltro;
  const auto texto = [&](const CString& valor, WORD largura, WORD tipo = CAMPO_TEXTO) {
    PoeTexto(valor, largura, subordinada, tipo);
  };
  const auto moeda = [&](CY valor) { PoeMoeda(valor, subordinada); };
  const auto data = [this](WORD dia) { return dia == 0 ? CString() : TextoData(dia); };
  // Read even when the pass has no occurrence, so the cases below test temOcorrencia before they
  // rely on it.
  const BYTE tipoOcorrencia = passada.ocorrencia.registro.bytes[OCORRENCIA_TIPO];
  const auto textoOcorrencia = [&]() { return passada.ocorrencia.texto; };

  // Plain settlement amounts are answered here, before the switch, which has no case for them.
  // Without a visible settlement the amount is zero, not an empty text.
  if (const std::size_t posicao = PosicaoDoValor(campo); posicao != 0) {
    moeda(baixaVisivel ? ValorEm(&b, posicao) : CY{});
    return S_OK;
  }

  switch (campo) {
    // Title fields repeated under the management-account filter.
    case 105:
    case 109:
    case 116:
    case 120:
    case 524:
      // Outside the filter passes these fields leave the switch and end as S_FALSE, with no title
      // value put here.
      if (!passadaFiltro)
        break;
      // Field 109 falls to the last branch. The amount of field 120 is cut to two decimals: CY
      // counts ten-thousandths, so 1234.5678 is 12345678, and dividing and multiplying by 100
      // gives 12345600, or 1234.56.
      if (campo == 105)
        PoeData(titulo.emissao, true);
      else if (campo == 116)
        texto(TextoCampo(titulo.numeroTitulo), 22);
      else if (campo == 120)
        moeda(Moeda(titulo.valorTitulo.int64 / 100 * 100));
      else if (campo == 524)
        texto(m_strNomeCache, 52);
      else {
        CString historico;
        if (const HRESULT hr = TextoHistorico(titulo.historico, CString(), historico); FAILED(hr))
          return hr;
        texto(historico, 512);
      }
      return S_OK;

    case 137: {
      CString geral;
      if (passada.temOcorrencia && tipoOcorrencia == OCORRENCIA_GERAL) {
        geral = textoOcorrencia();
        // Each break character becomes its own space, so a CR and LF pair leaves two spaces and
        // the text stays on one line.
        geral.Replace('\r', ' ');
        geral.Replace('\n', ' ');
      }
      if (subordinada)
        PoeTexto(geral, 512, true);
      else
        PoeTextoLivre(geral, false);
      return S_OK;
    }
    case 142: {
      WORD dataOcorrencia = 0;
      std::memcpy(&dataOcorrencia, passada.ocorrencia.registro.bytes + OCORRENCIA_DATA, sizeof dataOcorrencia);
      const CString dia = passada.temOcorrencia ? TextoData(dataOcorrencia) : CString();
      // A zero date may come back with a two-digit or a four-digit year; both forms are shown as
      // empty.
      texto(dia == "00/00/00" || dia == "00/00/0000" ? CString() : dia, 128);
      return S_OK;
    }
    case 143:
      texto(passada.temOcorrencia && tipoOcorrencia >= 1 && tipoOcorrencia <= 13 ? NOMES_OCORRENCIA[tipoOcorrencia - 1]
                                                                                 : "",
            128);
      return S_OK;
    case 639:
      texto(passada.temOcorrencia && tipoOcorrencia != OCORRENCIA_GERAL ? textoOcorrencia() : CString(), 128);
      return S_OK;

    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 214:
    case 215:
    case 216:
    case 217:
    case 218:
    case 219:
    case 220: CampoOrigem(campo, passada, subordinada); return S_OK;
    case 221: PoeTextoLivre(passada.titulosNota, subordinada); return S_OK;
    case 222: texto(passada.itemNota, 16); return S_OK;

    case 401: texto(primeira ? TextoCampo(passada.conta.classificacao) : CString(), 32); return S_OK;
    case 402: texto(passada.temGerencial ? TextoCampo(passada.contaGerencial.classificacao) : CString(), 32); return S_OK;
    case 403: texto(primeira ? TextoCampo(passada.conta.codigo) : CString(), 32); return S_OK;
    case 404: texto(passada.temGerencial ? TextoCampo(passada.contaGerencial.codigo) : CString(), 32); return S_OK;
    case 405:
    case 407: {
      // An accounting line normally shows its name and amount only where primeira is set; under
      // the management filter they repeat on each pass that has an accounting line.
      const bool mostra = primeira || (m_bFiltroGerencial && passada.temContabil);
      if (campo == 405)
        texto(mostra ? TextoCampo(passada.conta.nome) : CString(), 50);
      else
        moeda(mostra ? Moeda(passada.contabil.vValor.int64) : CY{});
      return S_OK;
    }
    case 406: texto(passada.temGerencial ? TextoCampo(passada.contaGerencial.nome) : CString(), 50); return S_OK;
    case 408: moeda(passada.temGerencial ? Moeda(passada.gerencial.vValor.int64) : CY{}); return S_OK;
    case 409: {
      REG_HISTORICO historico{};
      // A failed read here only empties the short text and the report goes on, unlike field 411,
      // where a failure is returned.
      if (primeira && passada.contabil.iHistorico != 0 && FAILED(DadosHistorico(passada.contabil.iHistorico, historico)))
        historico = REG_HISTORICO{};
      texto(TextoCampo(historico.textoCurto), 6);
      return S_OK;
    }
    case 410:
    case 412: {
      CString valor;
      // Branch 0 means none and is not looked up. NomeFilial hands its failure back through falha,
      // so that must be tested before the name is used.
      if (primeira && passada.contabil.iFilial != 0) {
        if (campo == 410) {
          WORD codigo = 0;
          if (const HRESULT hr = CodigoFilial(passada.contabil.iFilial, codigo); FAILED(hr))
            return hr;
          valor.Format("%d", codigo);
        } else {
          HRESULT falha = S_OK;
          valor = NomeFilial(passada.contabil.iFilial, falha);
          if (FAILED(falha))
            return falha;
        }
      }
      texto(valor, campo == 410 ? 6 : 40);
      return S_OK;
    }
    case 411: {
      CString historico;
      if (primeira)
        if (const HRESULT hr = TextoHistorico(passada.contabil.iHistorico, passada.complementoContabil, historico); FAILED(hr))
          return hr;
      texto(historico, 512);
      return S_OK;
    }

    // Fields 601 and 617 are opposites from the same mark. With no settlement the mark is zero, so
    // 601 shows N and 617 shows S; filter passes leave both empty.
    case 601: texto(registroBaixa ? (b.marca291 == 'S' ? "S" : "N") : "", 12); return S_OK;
    case 602:
      texto(baixaVisivel && b.numeroBaixa > 0 ? Identificador(titulo.emissao, b.numeroBaixa) : CString(), 12);
      return S_OK;
    case 603: {
      CString codigoTexto;
      if (registroBaixa) {
        WORD codigo = 0;
        if (const HRESULT hr = CodigoFilial(b.filial, codigo); FAILED(hr))
          return hr;
        codigoTexto.Format("%d", codigo);
      }
      texto(codigoTexto, 9);
      return S_OK;
    }
    case 604:
    case 612: {
      // The payment form is a single byte copied out of the record. It is looked up only for a
      // visible settlement; a code that is not found gives an empty text.
      const BYTE codigo = reinterpret_cast<const BYTE*>(&b)[BAIXA_FORMA_PAGAMENTO];
      const std::optional<_REG_DOCUMENTOPS> achada = baixaVisivel ? FormaCobranca(codigo) : std::nullopt;
      const _REG_DOCUMENTOPS forma = achada.value_or(_REG_DOCUMENTOPS{});
      const bool lida = achada.has_value();
      if (campo == 604)
        texto(lida ? TextoCampo(forma.textoCurto) : CString(), 12);
      else
        texto(lida ? TextoCampo(forma.nome) : CString(), 20);
      return S_OK;
    }
    case 605: texto(baixaVisivel ? TextoContaBaixa(b.banco) : CString(), 40); return S_OK;
    case 651: texto(baixaVisivel ? NomeContaBaixa(b.banco) : CString(), 40); return S_OK;
    case 635: {
      CString nome;
      if (baixaVisivel)
        if (const HRESULT hr = NomeGrade(GradeDaBaixa(b), nome); FAILED(hr))
          return hr;
      texto(nome, 10);
      return S_OK;
    }
    case 606: texto(CString(), 12); return S_OK;
    case 607: texto(baixaVisivel ? data(b.dataBaixa) : CString(), 10); return S_OK;
    // Days late, counted from the due date in 610 and, in 634, from the authorized date when there
    // is one. A title with estadoCalculo of 2 or more shows 0.
    case 610:
    case 634: {
      WORD base = titulo.vencimento;
      if (campo == 634) {
        if (const HRESULT hr = LeAutorizacao(emCurso); FAILED(hr))
          return hr;
        if (emCurso.dataAutorizada != 0)
          base = emCurso.dataAutorizada;
      }
      LONG dias = 0;
      if (titulo.estadoCalculo < 2) {
        const WORD dataBaixa = baixaVisivel ? b.dataBaixa : 0;
        dias = static_cast<LONG>(dataBaixa) - base;
        // No settlement date makes the difference negative, so the days run to the report's end
        // date or today, whichever is earlier; an end date of 0 means today. With base 1000, end
        // date 1020 and today 1030, the result is 20.
        if (dias < 0 && dataBaixa == 0) {
          const WORD dataFinal = m_pPedido->iDataFinal;
          const WORD fim = dataFinal != 0 && dataFinal < m_wHoje ? dataFinal : m_wHoje;
          dias = static_cast<LONG>(fim) - base;
        }
        // A payment before the base date is not late: settled on day 990 against base 1000 gives
        // -10, shown as 0. Both dates are WORDs, so the result also fits the WORD handed on below.
        dias = std::max<LONG>(dias, 0);
      }
      PoeUShort(static_cast<WORD>(dias), subordinada);
      return S_OK;
    }
    case 611: texto(baixaVisivel ? data(b.disponibilidade) : CString(), 10); return S_OK;
    case 613: texto(baixaVisivel && b.dataBaixa != 0 ? TextoMesAno(b.dataBaixa) : CString(), 10); return S_OK;
    case 614: texto(baixaVisivel ? TextoEm(&b, 256, 14) : CString(), 14); return S_OK;
    case 615: {
      HRESULT falha = S_OK;
      const CString nome = baixaVisivel ? NomeFilial(b.filial, falha) : CString();
      if (FAILED(falha))
        return falha;
      texto(nome, 40);
      return S_OK;
    }
    case 616: texto(baixaVisivel ? TextoCampo(b.numero) : CString(), 20); return S_OK;
    case 617: texto(registroBaixa ? (b.marca291 == 'S' ? "N" : "S") : "", 5); return S_OK;
    // These are put as zero amounts; without the cases they would fall to default and become empty
    // texts on subordinate lines.
    case 622:
    case 625:
    case 627: moeda(CY{}); return S_OK;
    case 631: texto(baixaVisivel ? data(b.vencimentoPagto) : CString(), 10); return S_OK;
    case 632:
      // The open balance stands on the title line alone: a title of 1000 with 300 in listed
      // settlements shows 700 there and zero on its other lines.
      moeda(subordinada ? CY{} : Moeda(titulo.valorTitulo.int64 - emCurso.totalBaixasListadas.int64));
      return S_OK;
    case 633: moeda(baixaVisivel ? CalculaValorLiquidoBaixa(b, titulo.tipo) : CY{}); return S_OK;
    case 636: {
      LONG valor = 0;
      if (baixaVisivel)
        std::memcpy(&valor, reinterpret_cast<const BYTE*>(&b) + 10, sizeof valor);
      PoeLong(valor, subordinada);
      return S_OK;
    }
    case 646: {
      LONG numero = 0;
      // Receipt 0 means none, so nothing is read and the treasury server is not created until a
      // settlement with a receipt comes up.
      if (baixaVisivel && b.numeroRecibo != 0)
        numero = NumeroDoRecibo(b.numeroRecibo);
      PoeLong(numero, subordinada);
      return S_OK;
    }
    // Takes the first two characters of the date text; a zero date is left empty.
    case 652: texto(baixaVisivel && b.dataBaixa != 0 ? data(b.dataBaixa).Left(2) : CString(), 10); return S_OK;
    default:
      break;
  }
  SemValorNaPassada(campo, subordinada);
  return S_FALSE;
}

// No value in a pass: an empty text on a subordinate line.
void CRecPagRelBase::SemValorNaPassada(WORD campo, bool subordinada)
{
  // As PoeTexto hands an empty text: zeros past the bytes the builder keeps.
  static constexpr char VAZIA[LARGURA_VAZIA] = {};
  // The title line and fields below 100 get nothing here, so for them the S_FALSE of CampoPassada
  // is the only sign that no value was put.
  if (subordinada && campo >= 100)
    Poe(VAZIA, LARGURA_VAZIA, CAMPO_TEXTO, true, LARGURA_VAZIA, "");
}
