/*
 * Sends address labels to a layout program, then prints or previews them in one go.
 * ImprimeEtiquetas opens the layout, learns how many labels a page holds, takes its data from a
 * list of registers or from one branch, fills the skipped positions of the first page with blank
 * labels and sends the rest. Inicializa has to come first, since it stores the company, user and
 * session with which the layout and the readers are opened; Finaliza closes what was started.
 */
#include "ui/treasury/CImprimeEtiquetas.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "davrelio/CConexaoFilial.h"
#include "framework/CInterfacePtr.h"
#include "framework/CopiaLimitada.h"
#include "framework/CriaInstanciaServidor.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVYH_Filial.h"

namespace {

constexpr char MODULO[] = "ZR";
constexpr char TIPO_ETIQUETA[] = "ET";

// The register's 32-bit value at 4, the key of its address record.
LONG ChaveEndereco(const QVCFRT& registro)
{
  LONG chave = 0;
  std::memcpy(&chave, reinterpret_cast<const BYTE*>(&registro) + 4, sizeof chave);
  return chave;
}

// The register code of the related register at 2300.
WORD CodigoRelacionado1(const QVCFRT& registro) { return registro.valores2290[5]; }

}  // namespace

int ComparaEtiquetaPorNome(const void* primeira, const void* segunda)
{
  return std::strcmp(static_cast<const CHAVE_ETIQUETA*>(primeira)->szNome,
                     static_cast<const CHAVE_ETIQUETA*>(segunda)->szNome);
}

CImprimeEtiquetas::CImprimeEtiquetas() = default;

CImprimeEtiquetas::~CImprimeEtiquetas() { Finaliza(); }

LONG CImprimeEtiquetas::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  return 0;
}

// The flags make a second call do nothing, so the failure paths and the destructor can both come
// here. They also guard m_leiaute, which is null until ImprimeEtiquetas creates it.
void CImprimeEtiquetas::Finaliza()
{
  if (m_leiauteIniciado) {
    m_leiaute->FechaLeiaute();
    m_leiaute->Finaliza();
    m_leiaute.reset();
    m_leiauteIniciado = false;
  }
  if (m_cfrtIniciado) {
    m_cfrt.Finaliza();
    m_cfrtIniciado = false;
  }
}

// The reader must be started already. A code counts once its line feed is found: "12\n7\n" gives
// 12 and 7, and an empty text gives no labels and answers 0.
LONG CImprimeEtiquetas::CarregaCadastros(const CString& codigos)
{
  m_quantidade = 0;
  m_cadastros.clear();
  m_chaves.clear();
  std::string lista = codigos.Texto();
  for (std::size_t fim = lista.find('\n'); fim != std::string::npos; fim = lista.find('\n')) {
    const std::string linha = lista.substr(0, fim);
    QVCFRT cadastro{};
    cadastro.numeroConta = static_cast<WORD>(std::strtol(linha.c_str(), nullptr, 10));
    const HRESULT lido = m_cfrt.LeCFRT(&cadastro);
    if (lido != S_OK) {
      Finaliza();
      // S_FALSE would read as "the labels differ".
      return lido == S_FALSE ? CFRT_CHAVE_DESCONHECIDA : lido;
    }
    CHAVE_ETIQUETA chave{};
    chave.iPosicao = static_cast<WORD>(m_cadastros.size());
    CopiaLimitada(std::string_view(cadastro.nome, strnlen(cadastro.nome, sizeof cadastro.nome)), chave.szNome,
                  sizeof chave.szNome);
    m_cadastros.push_back(cadastro);
    m_chaves.push_back(chave);
    ++m_quantidade;
    lista.erase(0, fim + 1);
  }
  // The keys are sorted and the registers stay put; iPosicao leads back to them. qsort promises no
  // order among equal names, and the test spares it the null pointer an empty vector may give.
  if (!m_chaves.empty())
    std::qsort(m_chaves.data(), m_chaves.size(), sizeof(CHAVE_ETIQUETA), ComparaEtiquetaPorNome);
  return 0;
}

// Counts of 0, 8, 8 give 8, while 8, 4 gives false. When the counts are all 0 the answer is true
// with 0 labels per page.
bool CImprimeEtiquetas::LeEtiquetasPorPagina(WORD& porPagina)
{
  porPagina = 0;
  for (WORD campo = 1; campo <= CAMPOS_CONTADOS; ++campo) {
    const WORD quantidade = static_cast<WORD>(m_leiaute->GetQuantidadeCampo(campo));
    if (quantidade == 0)
      continue;
    if (porPagina == 0)
      porPagina = quantidade;
    else if (quantidade != porPagina)
      return false;
  }
  return true;
}

// Failures aren't reported to the caller: the record concerned is emptied, dropping anything half
// filled, and the register is built from what remains.
void CImprimeEtiquetas::LeFilial(LONG filial, QVCFRT& registro) const
{
  REG_FILIAL dados{};
  CConexaoFilial filiais;
  filiais.Inicializa(m_empresa, m_usuario, m_sessao);
  if (filiais.Le(static_cast<WORD>(filial), &dados) != S_OK)
    dados = REG_FILIAL{};
  filiais.Finaliza();

  REG_TEXTO_FILIAL texto{};
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> servidor;
  if (SUCCEEDED(servidor.CreateInstance(CLSID_QVYH_Filial, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) {
    const BstrPtr empresa(m_empresa.AllocSysString());
    if (servidor->Inicializa(empresa.get(), m_usuario, m_sessao) != S_OK ||
        servidor->BuscaTextoFilial(static_cast<WORD>(filial), &texto) != S_OK)
      texto = REG_TEXTO_FILIAL{};
  }
  PreencheDaFilial(dados, texto, registro);
}

LONG CImprimeEtiquetas::LeRelacionado(WORD codigo, QVCFRT& registro)
{
  registro.numeroConta = codigo;
  const HRESULT lido = m_cfrt.LeCFRT(&registro);
  return lido == S_FALSE ? CFRT_CHAVE_DESCONHECIDA : lido;
}

// S_FALSE for the address or the complement is accepted, since FAILED lets it pass, and without a
// street AplicaEndereco is skipped. A related register that isn't found is an error, but a related
// code of 0 means there is none to read. Closing after a failure is left to the caller.
LONG CImprimeEtiquetas::MontaDadosCadastro(WORD posicao, DadosEtiqueta& dados)
{
  dados.trabalho = m_cadastros[posicao];
  REG_CFRT_COMPLEMENTO_ENDERECO endereco{};
  if (const HRESULT lido = m_cfrt.BuscaComplemento(ChaveEndereco(dados.trabalho), &endereco); FAILED(lido))
    return lido;
  if (const HRESULT lido = m_cfrt.LeComplemento(dados.trabalho.codigoComplemento, &dados.complemento); FAILED(lido))
    return lido;
  if (!LogradouroDoEndereco(endereco).empty())
    AplicaEndereco(endereco, dados.trabalho);
  if (const WORD codigo = CodigoRelacionado1(dados.trabalho); codigo != 0)
    if (const LONG lido = LeRelacionado(codigo, dados.relacionado1); lido != S_OK)
      return lido;
  if (const WORD codigo = dados.trabalho.valor2058; codigo != 0)
    if (const LONG lido = LeRelacionado(codigo, dados.relacionado2); lido != S_OK)
      return lido;
  return S_OK;
}

// livres starts at a full page, so with 8 labels per page it is the call before the ninth label
// that finds 0 and asks for the next page.
void CImprimeEtiquetas::AbreLugar(WORD porPagina, WORD& livres)
{
  if (livres == 0) {
    livres = porPagina;
    m_leiaute->NovaPagina();
  }
}

void CImprimeEtiquetas::EnviaCampos(const CamposEtiqueta& campos, WORD quantos, WORD& livres)
{
  for (WORD campo = 1; campo <= quantos; ++campo)
    m_leiaute->SetCampo(campo, campos[campo - 1].c_str());
  // 16 bits, as the page count always was: a layout without label fields
  // asks for a page before the first label and never again.
  livres = static_cast<WORD>(livres - 1);
}

LONG CImprimeEtiquetas::ImprimeEtiquetas(PARAMETROS_ETIQUETAS parametros)
{
  m_leiaute = std::make_unique<CClienteLeiaute>();
  m_leiaute->Inicializa(m_empresa, m_usuario, m_sessao, MODULO, TIPO_ETIQUETA);
  m_leiauteIniciado = true;
  m_leiaute->AbreLeiaute(CString(parametros.bsLeiaute));

  WORD porPagina = 0;
  if (!LeEtiquetasPorPagina(porPagina)) {
    Finaliza();
    return ETIQUETAS_DIFERENTES;
  }

  QVCFRT filial{};
  if (parametros.lFilial == 0) {
    if (const HRESULT iniciado = m_cfrt.Inicializa(m_empresa, m_usuario, m_sessao); iniciado != S_OK) {
      Finaliza();
      return iniciado;
    }
    // Set after success, so that Finaliza doesn't close a reader that failed to start.
    m_cfrtIniciado = true;
    // No Finaliza needed on this return: CarregaCadastros has already called it.
    if (const LONG carregados = CarregaCadastros(CString(parametros.bsCodigos)); carregados != 0)
      return carregados;
  } else {
    LeFilial(parametros.lFilial, filial);
    m_quantidade = parametros.iQuantidadeFilial;
  }

  WORD livres = porPagina;
  const CamposEtiqueta vazia{};
  // Positions count from 1: a first position of 4 sends three blank labels, 0 or 1 sends none.
  // Blanks use up places as real labels do and can turn the page.
  for (WORD n = 1; n < parametros.iPrimeiraPosicao; ++n) {
    AbreLugar(porPagina, livres);
    EnviaCampos(vazia, CAMPOS_CONTADOS, livres);
  }

  for (WORD etiqueta = 0; etiqueta < m_quantidade; ++etiqueta) {
    AbreLugar(porPagina, livres);
    DadosEtiqueta dados{};
    if (parametros.lFilial == 0) {
      if (const LONG lido = MontaDadosCadastro(m_chaves[etiqueta].iPosicao, dados); lido != S_OK) {
        Finaliza();
        return lido;
      }
    } else {
      dados.trabalho = filial;
    }
    EnviaCampos(MontaCamposEtiqueta(dados), CAMPOS_POR_ETIQUETA, livres);
  }

  // Output waits until the labels have been sent, so a register that fails in the loop above
  // leaves nothing printed.
  if (parametros.cImprime == 1)
    m_leiaute->Imprime();
  else
    m_leiaute->Visualiza(0);
  Finaliza();
  return 0;
}
