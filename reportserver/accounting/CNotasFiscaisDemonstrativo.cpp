// CNotasFiscais: kind 2, the statement of the taxes withheld: per
// beneficiary its identification, each withholding and the monthly summary.
#include "reportserver/accounting/CNotasFiscais.h"

#include <algorithm>
#include <set>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The three codes below are passed to AdicionaLinhaEspecial between the printed lines.
constexpr BYTE LINHA_QUEBRA_PAGINA = 1;
constexpr BYTE LINHA_SEPARADORA = 100;
constexpr BYTE LINHA_CABECALHO = 250;
// The cast is needed because 243 does not fit a signed char.
constexpr char MARCA_TITULO = static_cast<char>(243);


// The format must begin with %c, for the mark, and may use up to three %s; arguments it does not
// use are ignored. Register texts go in as arguments and never as the format, so a percent sign in
// a name stays plain text.
CString Titulo(const char* formato, const CString& a = {}, const CString& b = {}, const CString& c = {})
{
  CString texto;
  texto.Format(formato, MARCA_TITULO, static_cast<const char*>(a), static_cast<const char*>(b),
               static_cast<const char*>(c));
  return texto;
}

// Orders totals and beneficiary codes by the beneficiary.
struct PorBeneficiario {
  // equal_range compares in both directions, total with code and code with total, so both
  // overloads are needed.
  bool operator()(const TotalRetencao& total, LONG cfrt) const { return total.cfrt < cfrt; }
  bool operator()(LONG cfrt, const TotalRetencao& total) const { return cfrt < total.cfrt; }
};

}  // namespace

// Prints one line whose texts follow the field numbers, not the column positions: t0 goes to 103,
// t1 to 101, t2 to 106, t3 to 105 and t4 to 107. Another chosen field gets a blank. Headings
// travel in t0, so they appear only if 103 is among the chosen fields.
void CNotasFiscais::ImprimeDados(const CString& t0, const CString& t1, const CString& t2, const CString& t3,
                                 const CString& t4)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    const CString* texto = nullptr;
    switch (campo) {
      case 103: texto = &t0; break;
      case 101: texto = &t1; break;
      case 106: texto = &t2; break;
      case 105: texto = &t3; break;
      case 107: texto = &t4; break;
      default: break;
    }
    Celula(campo, texto != nullptr ? *texto : CString(" "), 128, false);
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

// Prints the identification block and opens the detail section. The withholding lines have to
// follow directly, since nothing else announces them.
void CNotasFiscais::ImprimeCabecalhoBeneficiario(LONG cfrt)
{
  QVCFRT c{};
  LeCFRT(cfrt, &c);  // read before, when the totals were selected
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cIDENTIFICAÇÃO DO BENEFICIÁRIO"), "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  ImprimeDados(Titulo("%cRazão Social: %s - %s", TextoCampo(c.chave), TextoCampo(c.nome)), "",
               "", "", "");
  ImprimeDados(Titulo("%cCPF/CNPJ: %s", TextoCampo(c.documento)), "", "", "", "");
  CString endereco;
  // Formatted here because Titulo takes only texts and the street number needs %d. The mark is
  // therefore passed by hand.
  endereco.Format("%cEndereço: %s, %d - %s - %s", MARCA_TITULO,
                  static_cast<const char*>(TextoCampo(c.logradouro)), static_cast<int>(c.numero),
                  static_cast<const char*>(TextoCampo(c.complemento)),
                  static_cast<const char*>(TextoCampo(c.bairro)));
  ImprimeDados(endereco, "", "", "", "");
  ImprimeDados(Titulo("%c                      %s - %s - %s", TextoCampo(c.texto1562),
                      TextoCampo(c.texto1948), TextoCampo(c.cep)),
               "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cDETALHAMENTO"), "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
}

// Prints the beneficiary's totals in two passes, first the months and then the year, with a
// separator between them. The search for the range needs m_selecionados sorted by cfrt, and this
// method does not sort it.
void CNotasFiscais::ImprimeResumoMensal(LONG cfrt)
{
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cRESUMO MENSAL"), " ", " ", " ", " ");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  // The argument order puts each value in the same column as on the detail lines: tax in 105, base
  // in 106, deductions in 107.
  const auto linha = [this](const TotalRetencao& total) {
    ImprimeDados(NomeMes(total.periodo), total.codigo.c_str(), FormataValor(total.base), FormataValor(total.imposto),
                 FormataValor(total.deducoes));
  };
  // The selected totals stand in beneficiary order.
  const auto [inicio, fim] = std::equal_range(m_selecionados.begin(), m_selecionados.end(), cfrt, PorBeneficiario{});
  const WORD ano = m_totais.PeriodoAno();
  for (auto total = inicio; total != fim; ++total)
    if (total->periodo != ano)
      linha(*total);
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  for (auto total = inicio; total != fim; ++total)
    if (total->periodo == ano)
      linha(*total);
}

// Walks the sorted withholdings and starts a new section whenever the beneficiary changes. A
// beneficiary with a selected total but no withholding gets no section, and if none qualifies
// nothing is printed.
void CNotasFiscais::ImprimeDemonstrativo()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ImprimeDemonstrativo");
  // Only pairs with a selected total are detailed. If just 5952 was selected for a beneficiary,
  // its 5979 withholdings are skipped.
  std::set<std::pair<LONG, std::string>> declarados;
  for (const TotalRetencao& total : m_selecionados)
    declarados.emplace(total.cfrt, total.codigo);
  // The beneficiary must be the first key, or its lines would be split over several sections. The
  // sort reorders m_retencoes itself, not a copy.
  std::stable_sort(m_retencoes.begin(), m_retencoes.end(), [](const ItemRetencao& a, const ItemRetencao& b) {
    return std::tie(a.cfrt, a.codigo, a.data, a.documento) < std::tie(b.cfrt, b.codigo, b.data, b.documento);
  });
  bool primeiro = true;
  LONG anterior = 0;
  for (const ItemRetencao& item : m_retencoes) {
    if (!declarados.contains({item.cfrt, item.codigo}))
      continue;
    // The flag marks the first section, so the 0 in anterior is never taken for a beneficiary
    // code.
    if (primeiro || item.cfrt != anterior) {
      if (!primeiro) {
        // The previous beneficiary's summary closes its page before the break.
        ImprimeResumoMensal(anterior);
        m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_QUEBRA_PAGINA);
      }
      ImprimeCabecalhoBeneficiario(item.cfrt);
      primeiro = false;
      anterior = item.cfrt;
    }
    char data[TAMANHO_TEXTO_DATA];
    DataParaString(item.data, data, FALSE);
    // The month column comes from the withholding's own date, the one also printed in field 102.
    WORD mes = 0;
    DesmontaData(item.data, nullptr, &mes, nullptr);
    m_pMontaRelatorio->InicializaLinha();
    for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
      WORD campo = 0;
      m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
      CString texto(" ");
      switch (campo) {
        case 101: texto = item.codigo.c_str(); break;
        case 102: texto = data; break;
        case 103: texto = NomeMes(mes); break;
        case 104: texto = item.documento.c_str(); break;
        case 105: texto = FormataValor(item.imposto); break;
        case 106: texto = FormataValor(item.base); break;
        case 107: texto = FormataValor(item.deducoes); break;
        default: break;
      }
      Celula(campo, texto, 128, false);
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }
  // The loop closes a section only when the next one starts, so the last section is closed here.
  if (!primeiro)
    ImprimeResumoMensal(anterior);
}
