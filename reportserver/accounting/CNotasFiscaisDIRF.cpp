// CNotasFiscais: kind 3, the DIRF withholding return handed back in the
// request: the file's name in bsArquivo and its text in bsTrans.
#include "reportserver/accounting/CNotasFiscais.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "reportserver/accounting/GravacaoDIRF.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"

namespace {

// The declarant's fields of the branch record, by position: the record
// names none of them.
struct CampoFilial {
  // Bytes from the start of REG_FILIAL.
  std::size_t posicao;
  // The most bytes the text may take; it can fill them without a terminator.
  std::size_t largura;
};
// These positions depend on the layout of REG_FILIAL and must move with it. Neighbours touch: 416
// + 32 = 448 and 448 + 76 = 524, and likewise from 2056 up to 2088.
constexpr CampoFilial CPF_RESPONSAVEL{416, 32};
constexpr CampoFilial NOME_CONTATO{448, 76};
constexpr CampoFilial CPF_CONTATO{524, 32};
constexpr std::size_t TIPO_PESSOA = 1706;
constexpr CampoFilial DDD{2056, 6};
constexpr CampoFilial TELEFONE{2062, 10};
constexpr CampoFilial RAMAL{2072, 6};
constexpr CampoFilial FAX{2078, 10};
constexpr CampoFilial EMAIL{2088, 100};

// Stops at the terminator or at the field's width, so a full field does not run on into its
// neighbour.
std::string Campo(const REG_FILIAL& filial, CampoFilial campo)
{
  const char* const inicio = reinterpret_cast<const char*>(&filial) + campo.posicao;
  return std::string(inicio, strnlen(inicio, campo.largura));
}


// Returns a new BSTR that the caller owns. The length is passed explicitly, so the text need not
// end in a terminator.
BSTR NovoBstr(std::string_view texto)
{
  const std::u16string largo = Cp1252ParaUtf16(texto);
  return SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
}

}  // namespace

// Reads branch 1 whatever titles were collected, but takes the company name from the request; a
// null name becomes an empty one. If the branch cannot be read, declarante is left as it was.
HRESULT CNotasFiscais::Declarante(DeclaranteDIRF& declarante)
{
  REG_FILIAL filial{};
  if (const HRESULT hr = GetDadosFilial(1, &filial); FAILED(hr))
    return hr;
  declarante.cnpj = std::string(TextoDoCampo(filial.cnpj));
  const BSTR razao = m_regVEDROLPS.bsRazaoSocial.Resolve();
  declarante.razaoSocial = razao != nullptr ? Utf16ParaCp1252(std::u16string_view(razao, SysStringLen(razao))) : "";
  declarante.tipoPessoa = reinterpret_cast<const char*>(&filial)[TIPO_PESSOA];
  declarante.cpfResponsavel = Campo(filial, CPF_RESPONSAVEL);
  declarante.nomeContato = Campo(filial, NOME_CONTATO);
  declarante.cpfContato = Campo(filial, CPF_CONTATO);
  declarante.ddd = Campo(filial, DDD);
  declarante.telefone = Campo(filial, TELEFONE);
  declarante.ramal = Campo(filial, RAMAL);
  declarante.fax = Campo(filial, FAX);
  declarante.email = Campo(filial, EMAIL);
  return S_OK;
}

// Fills the request only after every step has succeeded, so a failure leaves bsArquivo and bsTrans
// untouched.
HRESULT CNotasFiscais::GeraDIRF(REG_VEDROLPS* pedido)
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::GeraDIRF");
  PeriodoDIRF periodo;
  DesmontaData(m_regVEDROLPS.iDataFinal, nullptr, nullptr, &periodo.anoBase);
  // The base year comes from the end of the period, this flag from its start: a period starting on
  // 31/12/2006 is not detailed, one starting on 01/01/2007 is.
  periodo.detalhado = m_regVEDROLPS.iDataInicial >= MontaData(1, 1, 2007);

  DeclaranteDIRF declarante;
  if (const HRESULT hr = Declarante(declarante); FAILED(hr))
    return hr;

  // Every register is read before the file exists: a failure leaves none.
  std::vector<BeneficiarioDIRF> beneficiarios;
  // Totals repeat a beneficiary for each period. Code 5952 for the same cfrt in March and April
  // must give one beneficiary, and the register is read once for the pair.
  std::set<std::pair<std::string, LONG>> vistos;
  for (const TotalRetencao& total : m_selecionados) {
    if (!vistos.emplace(total.codigo, total.cfrt).second)
      continue;
    QVCFRT cadastro{};
    if (const HRESULT hr = LeCFRT(total.cfrt, &cadastro); FAILED(hr))
      return hr;
    beneficiarios.push_back({total.codigo, total.cfrt, cadastro.tipoPessoa,
                             std::string(TextoDoCampo(cadastro.documento)),
                             std::string(TextoDoCampo(cadastro.nome))});
  }
  // Beneficiaries that AntesNoArquivo ranks equal keep the order of m_selecionados.
  std::stable_sort(beneficiarios.begin(), beneficiarios.end(), AntesNoArquivo);

  const std::string texto = MontaArquivoDIRF(declarante, periodo, beneficiarios, m_totais, m_notasGuardadas);
  std::string nome;
  std::string lido;
  if (const HRESULT hr = GravaArquivoDIRF(texto, nome, lido); FAILED(hr))
    return hr;
  // The text returned is the one GravaArquivoDIRF handed back in lido, not the one built above.
  pedido->bsArquivo.Guarda(NovoBstr(nome + ".txt"));
  pedido->bsTrans.Guarda(NovoBstr(lido));
  return S_OK;
}
