// CNotasFiscais: kinds 0 and 1, one line per invoice with its values and the
// fields of the titles that carry it (further titles on subordinate lines).
#include "reportserver/accounting/CNotasFiscais.h"

#include <cstring>

#include "brastiel/CRelatorioInfoExtra.h"
#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Origem.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The programs a click on a title or settlement key opens (receivable,
// payable), with the arguments the builder fills; never run here.
constexpr const char* kProgramasTitulo[] = {"ZRTituloReceber.exe", "ZRTituloPagar.exe"};
// Both program tables are indexed alike: 0 for receivable, 1 for payable.
constexpr const char* kProgramasBaixa[] = {"ZRBaixaReceber.exe", "ZRBaixaPagar.exe"};
// Starts with a blank because it is joined directly to the program name.
constexpr char ARGUMENTOS_PROGRAMA[] = " -E\"%1\" -U%2 -L%3 -P\"%4\"";

// Title bytes the record does not name: the last settlement's date and number.
constexpr std::size_t TITULO_DATA_BAIXA = 252;

// Field 132 is left out although it is printed once per invoice: it is summed from the titles, so
// ImprimeCampoTitulo handles it.
bool CampoDaNota(WORD campo) { return campo >= 101 && campo <= 131; }
bool CampoDoBeneficiario(WORD campo) { return campo >= 201 && campo <= 204; }


// Copied byte by byte because the position is a plain offset, which a WORD pointer could not be
// relied on to read. Field 401 and 402 treat a zero as no date.
WORD DataDaBaixa(const tagREG_RECPAGPS& titulo)
{
  WORD data = 0;
  std::memcpy(&data, reinterpret_cast<const BYTE*>(&titulo) + TITULO_DATA_BAIXA, sizeof data);
  return data;
}

// "mmaa-nnnnnn": the month/year of the title's issue and a number.
CString ChaveMensal(const tagREG_RECPAGPS& titulo, LONG numero)
{
  char mesAno[TAMANHO_TEXTO_DATA];
  MesAnoParaString(DataParaMesAno(titulo.emissao), mesAno, FALSE);
  CString chave;
  // The number is padded to six digits, so 57 becomes 000057; a longer one is not cut.
  chave.Format("%s-%06d", mesAno, static_cast<int>(numero));
  chave.Replace("/", "");
  return chave;
}

// The title's currency values of fields 403 to 416.
CY ValorDoTitulo(const tagREG_RECPAGPS& t, WORD campo)
{
  // The position in the list is the field less 403, so 403 gives abatimentos, 409 valorBaixado and
  // 416 taxaAdministrativa. Nothing is checked here: the caller must stay within 403 to 416, and a
  // new entry may only go at the end.
  const CY valores[] = {t.abatimentos,  t.adiantamento,   t.desconto,      t.devolucoes, t.juros,
                        t.multa,        t.valorBaixado,   t.variacaoCambial, t.variacaoMonetaria,
                        t.inadimplencia, t.retencoes,     t.valorOutros1,  t.valorOutros2, t.taxaAdministrativa};
  return valores[campo - 403];
}

}  // namespace

// Calls trata for each chosen field in column order. The first failure ends the walk and is
// returned.
HRESULT CNotasFiscais::ParaCadaCampo(const std::function<HRESULT(WORD campo)>& trata)
{
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    if (const HRESULT hr = trata(campo); FAILED(hr))
      return hr;
  }
  return S_OK;
}

// Fills each line in two walks over the fields: the invoice's own cells first, then the cells of
// its titles, which are visited only if such a field was chosen.
HRESULT CNotasFiscais::ImprimeNotas()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ImprimeNotas");
  for (const ItemNota& item : m_notas) {
    m_pMontaRelatorio->InicializaLinha();
    bool comTitulos = false;
    ParaCadaCampo([&](WORD campo) {
      if (CampoDaNota(campo))
        ImprimeCampoNota(item, campo);
      else
        comTitulos = true;
      return S_OK;
    });
    if (comTitulos)
      if (const HRESULT hr = ProcessaSubordinada(item); FAILED(hr))
        return hr;
    // The line is closed only now because its first title still writes to it, and the subordinate
    // lines are opened while it is open.
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }
  return S_OK;
}

// Expects a field from 101 to 131, which ImprimeNotas ensures; the bases are indexed without an
// upper check.
void CNotasFiscais::ImprimeCampoNota(const ItemNota& item, WORD campo)
{
  const CRecPagTes::REG_NOTA& n = item.nota;
  switch (campo) {
    case 103:
      return CelulaData(campo, n.data, false);
    case 104:
      return Celula(campo, TextoCampo(n.descricao), 256, false);
    case 112:
      // Printed as a number, so "000123" shows as 123 and a text without leading digits as 0.
      return CelulaLONG(campo, std::atol(TextoCampo(n.numero)), false);
    case 113:
      return CelulaValor(campo, item.destaques, false);
    case 115:
      return Celula(campo, TextoCampo(n.serie), 6, false);
    default:
      break;
  }
  // Codes and bases share one order, and each is reached by subtraction: 125 gives codigos[3], the
  // PIS code, and 130 gives bases[3], the PIS base. Reordering one list would pair the wrong tax.
  const CString codigos[] = {TextoCampo(n.codigoCofins), TextoCampo(n.codigoCsll), TextoCampo(n.codigoIrrf),
                             TextoCampo(n.codigoPis), TextoCampo(n.codigoPisCofinsCsll)};
  if (campo >= 122 && campo <= 126)
    return Celula(campo, codigos[campo - 122], 6, false);
  const CY bases[] = {n.baseCofins, n.baseCsll, n.baseIrrf, n.basePis, n.basePisCofinsCsll};
  if (campo >= 127)
    return CelulaValor(campo, bases[campo - 127], false);
  const struct {
    WORD campo;
    CY valor;
  } valores[] = {{101, n.valorCofins},  {102, n.valorCsll},     {105, n.valorFunrural}, {106, n.valorIcms},
                 {107, n.valorInss},     {108, n.valorIpi},      {109, n.valorIrpj},     {110, n.valorIrrf},
                 {111, n.valorIss},     {114, n.valorPis},      {116, n.valorBruto},    {117, n.valorLiquido},
                 {118, n.valorPisCofinsCsll}, {119, n.valorCaucao}, {120, n.valorOutros1}, {121, n.valorOutros2}};
  for (const auto& valor : valores)
    if (valor.campo == campo)
      return CelulaValor(campo, valor.valor, false);
}

// Puts the first title on the invoice's own line and each further one on a subordinate line.
HRESULT CNotasFiscais::ProcessaSubordinada(const ItemNota& item)
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ProcessaSubordinada");
  bool comSubordinadas = false;
  ParaCadaCampo([&](WORD campo) {
    // Fields of the invoice and the beneficiary do not call for subordinate lines. With 112 and
    // 203 chosen, an invoice of three titles prints one line; adding 307 brings two subordinate
    // lines.
    comSubordinadas = comSubordinadas || (!CampoDaNota(campo) && !CampoDoBeneficiario(campo));
    return S_OK;
  });
  for (std::size_t ordem = 0; ordem < item.titulos.size(); ++ordem) {
    const bool subordinada = ordem > 0;
    if (subordinada && !comSubordinadas)
      break;
    if (subordinada)
      m_pMontaRelatorio->InicializaLinhaSubordinada();
    if (const HRESULT hr = ParaCadaCampo([&](WORD campo) { return ImprimeCampoTitulo(item, ordem, campo); });
        FAILED(hr))
      return hr;
    if (subordinada) {
      m_pMontaRelatorio->FinalizaLinhaSubordinada();
      m_bPrimeiraLinhaSubordinada = 0;
    }
  }
  return S_OK;
}

// Writes one field of one title, where ordem is its place in the invoice and 0 means the main
// line. Every read goes through the index kept by ColetaNotas, so the titles must still stand at
// those positions in m_recPagTes.
HRESULT CNotasFiscais::ImprimeCampoTitulo(const ItemNota& item, std::size_t ordem, WORD campo)
{
  const bool subordinada = ordem > 0;
  const LONG indice = item.titulos[ordem];
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  CRelatorioInfoExtra* const extras = m_pMontaRelatorio->GetRelatorioInfoExtras();
  if (extras->IsCampoInformacaoExtra(campo)) {
    const DWORD codigo = MontaCodigoMensal(DataParaMesAno(titulo.emissao), static_cast<DWORD>(titulo.numero));
    // A positive result would pass FAILED as a success, so it is turned into E_FAIL; a negative
    // one is returned as it is.
    if (const int falha = extras->AdicionaPorInformacaoExtra(campo, static_cast<LONG>(codigo)); falha != 0)
      return falha < 0 ? falha : E_FAIL;
    // The detail is added only while the flag for this kind of line is still 1. The callers clear
    // each flag after finishing a line.
    if (subordinada ? m_bPrimeiraLinhaSubordinada == 1 : m_bPrimeiraLinha == 1)
      extras->AdicionaDetalhePorInformacaoExtra(campo);
    return S_OK;
  }
  // These values belong to the invoice as a whole, so they appear once, with the first title;
  // repeating them would suggest they applied again.
  const bool soPrimeiro = campo == 132 || CampoDoBeneficiario(campo);
  if (CampoDaNota(campo) || (subordinada && soPrimeiro)) {
    // On the main line there is nothing to do, since ImprimeNotas has already written the
    // invoice's fields. A subordinate line gets an empty cell instead.
    if (subordinada)
      Celula(campo, CString(), 1, true);
    return S_OK;
  }
  switch (campo) {
    case 132: {
      // Sums all titles of the invoice and not just this one: net values of 100.00, 100.00 and
      // 50.00 print 250.00.
      CY liquido{};
      for (const LONG outro : item.titulos)
        liquido.int64 += CalculaValorLiquidoTitulo(m_recPagTes.GetTitulo(outro)).int64;
      CelulaValor(campo, liquido, false);
      return S_OK;
    }
    case 201:
    case 202:
    case 203:
    case 204: {
      QVCFRT cadastro{};
      if (const HRESULT hr = LeCFRT(titulo.clienteFornecedor, &cadastro); FAILED(hr))
        return hr;
      if (campo == 201)
        Celula(campo, TextoCampo(cadastro.chave), 12, false);
      else if (campo == 202)
        Celula(campo, TextoCampo(cadastro.documento), 20, false);
      else if (campo == 203)
        Celula(campo, TextoCampo(cadastro.nome), 52, false);
      else
        Celula(campo, cadastro.tipoPessoa == 'F' ? "Física" : "Jurídica", 9, false);
      return S_OK;
    }
    case 301: {
      REG_FILIAL filial{};
      if (const HRESULT hr = GetDadosFilial(titulo.filial, &filial); FAILED(hr))
        return hr;
      // AdicionaUSHORT is given no field number, so the current field is set before the call.
      m_wCampoAtual = campo;
      AdicionaUSHORT(filial.codigo, subordinada);
      return S_OK;
    }
    case 302:
      Celula(campo, ChaveMensal(titulo, titulo.numero), 16, subordinada);
      return S_OK;
    case 303:
      Celula(campo, GetNomeDocumento(titulo.tipoDocumento), 12, subordinada);
      return S_OK;
    case 304:
      CelulaData(campo, titulo.emissao, subordinada);
      return S_OK;
    case 305:
      CelulaData(campo, titulo.dataEntSai, subordinada);
      return S_OK;
    case 306:
      CelulaData(campo, titulo.referencia322, subordinada);
      return S_OK;
    case 307:
      Celula(campo, TextoCampo(titulo.numeroTitulo), 22, subordinada);
      return S_OK;
    case 308: {
      // Stands when the title has no origin code. Otherwise the code is split into its number and
      // its month and year to find the description.
      CString origem("Módulo Financeiro");
      if (const DWORD codigo = static_cast<DWORD>(titulo.referencia266); codigo != 0) {
        REG_ORIGEM chave{};
        MontaOrigem(&chave, GetNumeroCodigoMensal(codigo), titulo.marcaNaoCopiada, GetMesAnoCodigoMensal(codigo));
        origem = GetDescricaoOrigem(chave.palavra, chave.mesano);
      }
      Celula(campo, origem, 128, subordinada);
      return S_OK;
    }
    case 309:
      CelulaValor(campo, titulo.valorTitulo, subordinada);
      return S_OK;
    case 310:
      CelulaData(campo, titulo.vencimento, subordinada);
      return S_OK;
    case 311:
    case 312: {
      // Looked up with find, so a title without an entry adds none; it prints an empty number and
      // a zero value.
      const auto fatura = m_faturas.find(indice);
      const CRecPagTes::REG_FATURA dados = fatura != m_faturas.end() ? fatura->second : CRecPagTes::REG_FATURA{};
      if (campo == 311)
        Celula(campo, TextoCampo(dados.numero), 14, subordinada);
      else
        CelulaValor(campo, dados.valor, subordinada);
      return S_OK;
    }
    case 401:
    case 402: {
      // The date decides first. With a date, 401 prints the settlement's key and 402 the date.
      // Without one, a settled amount of 40.00 prints "Diversos" or "Diversas", and an amount of
      // zero "Nenhum" or "Nenhuma".
      const WORD dataBaixa = DataDaBaixa(titulo);
      CString texto;
      if (dataBaixa != 0 && campo == 401) {
        // The month in this key is that of the title's issue, not of the settlement.
        texto = ChaveMensal(titulo, titulo.referencia274);
      } else if (dataBaixa != 0) {
        char data[TAMANHO_TEXTO_DATA];
        DataParaString(dataBaixa, data, FALSE);
        texto = data;
      } else if (titulo.valorBaixado.int64 > 0) {
        texto = campo == 401 ? "Diversos" : "Diversas";
      } else {
        texto = campo == 401 ? "Nenhum" : "Nenhuma";
      }
      Celula(campo, texto, 16, subordinada);
      return S_OK;
    }
    default:
      break;
  }
  // ValorDoTitulo relies on this range check.
  if (campo >= 403 && campo <= 416) {
    CelulaValor(campo, ValorDoTitulo(titulo, campo), subordinada);
    return S_OK;
  }
  // A field not handled above still needs its cell on a subordinate line; on the main line nothing
  // is written.
  if (subordinada)
    Celula(campo, CString(), 1, true);
  return S_OK;
}

// Attaches a command to the two columns that print a monthly key, the title's in 302 and the
// settlement's in 401. Report type 0 takes the receivable programs, any other the payable ones.
void CNotasFiscais::RegistraProgramas()
{
  const int lado = m_regVEDROLPS.cTipoRelatorio == 0 ? 0 : 1;
  m_pMontaRelatorio->SetCmdCallbackCampoEx(302, CString(kProgramasTitulo[lado]) + ARGUMENTOS_PROGRAMA, 0);
  m_pMontaRelatorio->SetCmdCallbackCampoEx(401, CString(kProgramasBaixa[lado]) + ARGUMENTOS_PROGRAMA, 0);
}
