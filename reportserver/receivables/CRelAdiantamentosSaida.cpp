// The two layouts of the advances report: the detailed one, advance by
// advance with its uses and running balances, and the simplified one,
// account by account.
#include "reportserver/receivables/CRelAdiantamentos.h"

#include <algorithm>
#include <set>

#include "framework/CodigoMensal.h"
#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// Index of the byte in m_parametros.bytes that decides how dates are written; TextoData compares
// it with 4, IniciaMontaRelatorio with 2.
constexpr std::size_t FORMATO_DATA = 595;
constexpr BYTE LINHA_TOTAL = 0xFB;

// Each row starts with field number and column width. The widths repeat those in the switch of
// MontaRelatorioDetalhado (512 for 103 and 107, 16 for the others), so both places must change
// together.
constexpr REG_CAMPO_RELATORIO CAMPOS_DETALHADO[] = {
    {101, 16, CAMPO_TEXTO, 0}, {102, 16, CAMPO_TEXTO, 0},  {103, 512, CAMPO_TEXTO, 0}, {104, 16, CAMPO_TEXTO, 0},
    {105, 16, CAMPO_TEXTO, 0}, {106, 16, CAMPO_TEXTO, 0},  {107, 512, CAMPO_TEXTO, 0}, {108, 16, CAMPO_TEXTO, 0},
};
// The numbers overlap the detailed layout but mean other things: here 105 is the balance and 106
// the treasury use, there 104 and 108.
constexpr REG_CAMPO_RELATORIO CAMPOS_SIMPLIFICADO[] = {
    {101, 16, CAMPO_TEXTO, 0}, {102, 64, CAMPO_TEXTO, 0}, {103, 16, CAMPO_TEXTO, 0},
    {104, 16, CAMPO_TEXTO, 0}, {105, 16, CAMPO_TEXTO, 0}, {106, 16, CAMPO_TEXTO, 0},
};

// Takes the raw integer of a CY, which counts ten-thousandths: 1234500 stands for 123.45.
CString Valor(LONGLONG valor)
{
  CY quantia{};
  quantia.int64 = valor;
  return FormataValorDecimais(quantia, 2);
}

// Sums of a group or of the report, by marker.
struct Somas {
  // All three are raw CY integers. Their order counts, because MontaRelatorioSimplificado fills
  // the struct by position.
  LONGLONG adiantamentos = 0;
  LONGLONG titulos = 0;
  LONGLONG tesouraria = 0;
  LONGLONG Saldo() const { return adiantamentos - tesouraria - titulos; }
};

}  // namespace

void CRelAdiantamentos::CamposDoRelatorio()
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::CamposDoRelatorio");
  if (Detalhado())
    SetTotalCamposRelatorio(static_cast<WORD>(std::size(CAMPOS_DETALHADO)), CAMPOS_DETALHADO);
  else
    SetTotalCamposRelatorio(static_cast<WORD>(std::size(CAMPOS_SIMPLIFICADO)), CAMPOS_SIMPLIFICADO);
}

CString CRelAdiantamentos::TextoData(WORD data) const
{
  char texto[16]{};
  DataParaString(data, texto, m_parametros.bytes[FORMATO_DATA] == 4 ? TRUE : FALSE);
  return texto;
}

// Writes one cell of the current line and, while m_bPrimeiraLinha is 1, also declares its column.
// The flag must stay up until the first line has all its cells, so the callers drop it after
// FinalizaLinha.
void CRelAdiantamentos::AdicionaColuna(WORD campo, const CString& texto, WORD largura)
{
  // The cell is padded with zero bytes and the text is cut to leave at least one at the end: a
  // width of 16 holds 15 characters. largura must be 1 or more, since largura - 1u would wrap
  // around at 0.
  std::string celula(largura, '\0');
  std::copy_n(static_cast<const char*>(texto), std::min<std::size_t>(texto.GetLength(), largura - 1u), celula.begin());
  m_pMontaRelatorio->Adiciona(celula.data(), largura);
  if (m_bPrimeiraLinha == 1)
    m_pMontaRelatorio->AdicionaDetalhe(campo, 1, largura, 0, "", TRUE);
}

void CRelAdiantamentos::LinhaTotal(std::initializer_list<std::pair<WORD, CString>> valores)
{
  ComecaLinha();
  const CString total = "TOTAL";
  SetCampo(101, &total);
  for (const auto& [campo, texto] : valores)
    SetCampo(campo, &texto);
  MontaLinha(false);
  TerminaLinha();
}

HRESULT CRelAdiantamentos::IniciaMontaRelatorio(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo, const char* codigo)
{
  m_pMontaRelatorio = std::make_unique<CMontaRelatorio>();
  const HRESULT hr = m_pMontaRelatorio->Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, CString(bsRazaoSocial), "ZR",
                                                    codigo, CString(bsArquivo), CString(bsModelo), 0);
  // A positive success code counts as failure here too, and the builder is dropped so that none
  // half started stays in the member.
  if (hr != S_OK) {
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    return FAILED(hr) ? hr : E_FAIL;  // the builder answers 0 when it is ready
  }
  m_pMontaRelatorio->SetFormatoData(m_parametros.bytes[FORMATO_DATA] == 2 ? 0 : 1);
  if (m_pMontaRelatorio->GetListarPeriodoEmissao()) {
    WORD fim = m_wDataFinal;
    if (fim == 0) {
      REG_PERIODO_FILIAL periodo{};
      if (const HRESULT lido = m_pFilial->BuscaPeriodo(&periodo); FAILED(lido))
        return lido;
      fim = periodo.ultimaData;
    }
    m_pMontaRelatorio->SetCabecalhoPeriodo(m_wDataInicial, fim, 0);
  }
  // Both row loops rely on these two: the count of chosen columns, and the flag that makes the
  // first row declare them.
  m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
  m_bPrimeiraLinha = 1;
  return S_OK;
}

// Works in three steps: mark the uses by their tie to an advance, lay advances and uses out in one
// flat list, then walk that list in groups, printing rows, group totals and a general total.
HRESULT CRelAdiantamentos::MontaRelatorioDetalhado(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo,
                                                   LONG /*adiantamentos*/, LONG /*usos*/)
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::MontaRelatorioDetalhado");
  if (const HRESULT hr = IniciaMontaRelatorio(bsRazaoSocial, bsArquivo, bsModelo, "ADD"); hr != S_OK)
    return hr;
  _RegContaPS pessoa{};
  if (const HRESULT hr = LerPlano(m_lPessoa, &pessoa); FAILED(hr))
    return hr;
  const char* const prefixo = m_cTipoPessoa == 'C' ? "Cliente : " : m_cTipoPessoa == 'F' ? "Fornecedor : " : "Representante : ";
  CString cabecalho;
  cabecalho.Format("%s%s - %s", prefixo, static_cast<const char*>(TextoCampo(pessoa.codigo)),
                   static_cast<const char*>(TextoCampo(pessoa.nome)));
  m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);

  // Each advance marks its uses; what is left is not tied to a listed one.
  for (ItemRelatorio& adiantamento : m_adiantamentos) {
    adiantamento.marca = 'A';
    for (const DWORD codigo : adiantamento.codigosUsos)
      for (std::size_t u = 0; u < m_itensUsos.size(); ++u) {
        ItemRelatorio& uso = m_itensUsos[u];
        if (uso.codigo != codigo)
          continue;
        // A use already marked 'E' keeps its marker, because the marker picks the amount column
        // and the sum: 'A' advances, 'B' titles, 'E' treasury.
        if (uso.marca != 'E')
          uso.marca = 'B';
        if (adiantamento.primeiroUso < 0)
          adiantamento.primeiroUso = static_cast<LONG>(u);
      }
  }
  std::vector<const ItemRelatorio*> soltos;
  for (ItemRelatorio& uso : m_itensUsos)
    if (uso.marca == 0) {
      // Marked even when outside the period, but only those dated within it, both ends included,
      // are printed.
      uso.marca = 'S';
      if (uso.data >= m_wDataInicial && uso.data <= m_wDataFinalEfetiva)
        soltos.push_back(&uso);
    }
  // Must come before saida is filled: that list keeps pointers into m_adiantamentos, and a later
  // sort would leave them pointing at other advances.
  std::stable_sort(m_adiantamentos.begin(), m_adiantamentos.end(), [](const ItemRelatorio& a, const ItemRelatorio& b) {
    return a.data != b.data ? a.data < b.data : a.codigo < b.codigo;
  });
  // Each advance is followed by its uses in the order of codigosUsos; a use named by two advances
  // is printed, and summed, under both.
  std::vector<const ItemRelatorio*> saida;
  for (const ItemRelatorio& adiantamento : m_adiantamentos) {
    saida.push_back(&adiantamento);
    if (adiantamento.primeiroUso < 0)
      continue;
    for (const DWORD codigo : adiantamento.codigosUsos)
      for (const ItemRelatorio& uso : m_itensUsos)
        if (uso.codigo == codigo)
          saida.push_back(&uso);
  }
  saida.insert(saida.end(), soltos.begin(), soltos.end());
  if (saida.empty())
    return S_SEM_ADIANTAMENTOS;

  CamposDoRelatorio();
  Somas geral;
  // A group is an advance with the uses it names. If advance 10 names 21 and 22, the set is {10,
  // 21, 22}: those three rows are taken and a following advance 11 opens the next group. The inner
  // loop moves i, so the outer one has no step.
  for (std::size_t i = 0; i < saida.size();) {
    std::set<DWORD> codigos{saida[i]->codigo};
    codigos.insert(saida[i]->codigosUsos.begin(), saida[i]->codigosUsos.end());
    Somas grupo;
    const ItemRelatorio* ultimo = nullptr;
    for (bool primeiro = true; i < saida.size() && (primeiro || codigos.count(saida[i]->codigo) != 0);
         ++i, primeiro = false) {
      const ItemRelatorio& item = *saida[i];
      ultimo = &item;
      const LONGLONG valor = item.valor.int64;
      switch (item.marca) {
        case 'A': grupo.adiantamentos += valor; geral.adiantamentos += valor; break;
        case 'B': grupo.titulos += valor; geral.titulos += valor; break;
        case 'E': grupo.tesouraria += valor; geral.tesouraria += valor; break;
        // A loose use ('S') enters only the general sums and leaves the group balance as it was.
        default: geral.titulos += valor; break;
      }
      m_pMontaRelatorio->InicializaLinha();
      for (WORD c = 0; c < m_wQtdeCamposEscolhidos; ++c) {
        WORD campo = 0;
        m_pMontaRelatorio->GetCampoEscolhido(c, &campo);
        CString texto;
        WORD largura = 16;
        switch (campo) {
          case 101: texto = TextoData(item.data); break;
          case 102:
            if (item.filial != 0)
              texto.Format("%d", static_cast<int>(item.filial));
            break;
          case 103: texto = item.descricao; largura = 512; break;
          // Running balance, taken after the row's own amount was added: an advance of 1000.00, a
          // title use of 300.00 and a treasury use of 200.00 show 1000.00, 700.00 and 500.00.
          case 104: texto = Valor(grupo.Saldo()); break;
          case 105: texto = item.marca == 'A' ? Valor(valor) : CString(); break;
          case 106: texto = item.marca == 'B' || item.marca == 'S' ? Valor(valor) : CString(); break;
          case 107: texto = item.descricao2; largura = 512; break;
          case 108: texto = item.marca == 'E' ? Valor(valor) : CString(); break;
          // Goes on to the next chosen field, so an unknown number gets no column at all.
          default: continue;
        }
        AdicionaColuna(campo, texto, largura);
      }
      m_pMontaRelatorio->FinalizaLinha();
      m_bPrimeiraLinha = 0;
    }
    // A group of loose uses gets no total line.
    if (ultimo != nullptr && ultimo->marca != 'S') {
      CamposDoRelatorio();
      LinhaTotal({{104, Valor(grupo.Saldo())},
                  {105, Valor(grupo.adiantamentos)},
                  {106, Valor(grupo.titulos)},
                  {108, Valor(grupo.tesouraria)}});
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_TOTAL);
      m_pMontaRelatorio->AdicionaLinha("");
    }
  }
  // With a single row a general total would add nothing to what is already printed.
  if (saida.size() > 1) {
    CamposDoRelatorio();
    m_pMontaRelatorio->AdicionaLinha("");
    m_pMontaRelatorio->AdicionaLinha("");
    const auto formata = [](LONGLONG valor) {
      CY quantia{};
      quantia.int64 = valor;
      return FormataValor(quantia);
    };
    LinhaTotal({{104, formata(geral.Saldo())},
                {105, formata(geral.adiantamentos)},
                {106, formata(geral.titulos)},
                {108, formata(geral.tesouraria)}});
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_TOTAL);
  }
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  return gerado < 0 ? gerado : S_OK;
}

// Here each item of m_adiantamentos is an account with its sums already made, so no grouping is
// needed. Without accounts the report is still generated, holding just the total line with zeros.
HRESULT CRelAdiantamentos::MontaRelatorioSimplificado(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo)
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::MontaRelatorioSimplificado");
  if (const HRESULT hr = IniciaMontaRelatorio(bsRazaoSocial, bsArquivo, bsModelo, "ADS"); hr != S_OK)
    return hr;
  Somas geral;
  for (const ItemRelatorio& conta : m_adiantamentos) {
    const Somas linha{conta.valorAdiantamento.int64, conta.usadoTitulos.int64, conta.usadoTesouraria.int64};
    geral.adiantamentos += linha.adiantamentos;
    geral.titulos += linha.titulos;
    geral.tesouraria += linha.tesouraria;
    m_pMontaRelatorio->InicializaLinha();
    for (WORD c = 0; c < m_wQtdeCamposEscolhidos; ++c) {
      WORD campo = 0;
      m_pMontaRelatorio->GetCampoEscolhido(c, &campo);
      CString texto;
      WORD largura = 16;
      switch (campo) {
        case 101: texto = conta.classificacao; break;
        case 102: texto = conta.nome; largura = 64; break;
        case 103: texto = Valor(linha.adiantamentos); break;
        case 104: texto = Valor(linha.titulos); break;
        case 105: texto = Valor(linha.Saldo()); break;
        case 106: texto = Valor(linha.tesouraria); break;
        default: continue;
      }
      AdicionaColuna(campo, texto, largura);
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }
  CamposDoRelatorio();
  m_pMontaRelatorio->AdicionaLinha("");
  m_pMontaRelatorio->AdicionaLinha("");
  LinhaTotal({{103, Valor(geral.adiantamentos)},
              {104, Valor(geral.titulos)},
              {105, Valor(geral.Saldo())},
              {106, Valor(geral.tesouraria)}});
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  return gerado < 0 ? gerado : S_OK;
}
