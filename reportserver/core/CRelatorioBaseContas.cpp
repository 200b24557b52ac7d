// The cursor over the accounting and management lines of one title or
// treasury entry, and the map from titles to the numbers of their groups.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "framework/CTimer.h"
#include "framework/CodigoMensal.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// Keeps two positions counted from 1, m_wIndiceContabil and m_wIndiceGerencial, into the account
// lines of one title; 0 means no line. SetDadosTitulo names the title and resets the cursor, and
// nothing is read until ProximaConta runs, directly or through a text getter. It fetches the lines
// once through BuscaContas and loads the register data of the current one. SetProximaConta moves
// the positions and ties management lines to their accounting line. GetValorConta does not fetch,
// so ProximaConta has to run before it. MontaListaNumerosPorTitulo works apart from this cursor.
constexpr char FALTOU_SET_DADOS_TITULO[] = "faltou o SetDadosTitulo";
constexpr BYTE TIPO_LANCAMENTO = 1;

// Fields of an issued-document group entry (46 bytes).
constexpr std::size_t GRUPO_IDENTIFICADOR = 0;
constexpr std::size_t GRUPO_NUMERO = 4;
constexpr std::size_t GRUPO_QUANTIDADE = 12;
constexpr std::size_t GRUPO_TEXTOS[] = {14, 18, 22};

template <class T>
T LeCampo(const tagREG_LISTAPS& grupo, std::size_t posicao)
{
  T valor;
  // Copying the bytes avoids reading a typed value through a cast pointer into a byte array, which
  // alignment and aliasing rules do not allow.
  std::memcpy(&valor, grupo.bytes + posicao, sizeof valor);
  return valor;
}

// The texts a group entry carries are the caller's to free.
void LiberaTextosGrupo(tagREG_LISTAPS& grupo)
{
  for (std::size_t posicao : GRUPO_TEXTOS) {
    BstrSlot texto;
    std::memcpy(&texto, grupo.bytes + posicao, sizeof texto);
    // Libera works on a local copy and the entry keeps its old bytes, so an entry may pass through
    // here only once.
    texto.Libera();
  }
}

// A block of groups and every text inside it, freed together.
class BlocoGrupos {
 public:
  ~BlocoGrupos()
  {
    if (!m_bloco)
      return;
    // The texts are reached through the array and the array through the header, so they are freed
    // in that order. The quantity is read while the header still exists.
    tagREG_LISTAPS* grupos = m_bloco->itens.Solta();
    for (WORD i = 0; grupos && i < m_bloco->quantidade; ++i)
      LiberaTextosGrupo(grupos[i]);
    CoTaskMemFree(grupos);
    CoTaskMemFree(m_bloco);
  }
  // Receives the block from a server call. Use it once per object, since a second block would
  // overwrite the pointer to the first.
  BLOCO_LISTA<tagREG_LISTAPS>** Endereco() { return &m_bloco; }
  WORD Quantidade() const { return m_bloco ? m_bloco->quantidade : 0; }
  // The pointer is borrowed: the items stay owned by this object and end with it.
  tagREG_LISTAPS* Itens() const { return m_bloco ? m_bloco->itens.Resolve() : nullptr; }

 private:
  BLOCO_LISTA<tagREG_LISTAPS>* m_bloco = nullptr;
};

}  // namespace

void CRelatorioBase::SetDadosTitulo(WORD mesAno, LONG numero, BYTE tipo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::SetDadosTitulo");
  m_wMesAnoConta = mesAno;
  m_lNumeroConta = numero;
  m_bTipoConta = tipo;
  // Clearing this flag makes the next ProximaConta fetch again; without it the lines of the
  // previous title would be served.
  m_bContasBuscadas = 0;
  m_bContabilCarregada = 0;
  m_bGerencialCarregada = 0;
  m_wIndiceContabil = 1;
  m_wIndiceGerencial = 1;
}

void CRelatorioBase::BuscaContas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::BuscaContas");
  // Both conditions are needed to mean that no title was set: number -1 with month 0 stops here,
  // while number -1 with any other month still goes to the server.
  if (m_lNumeroConta < 0 && m_wMesAnoConta == 0) {
    m_contaContabil = REG_DADOS_CFRT{};
    std::strcpy(m_contaContabil.nome, FALTOU_SET_DADOS_TITULO);
    std::strcpy(m_contaContabil.classificacao, FALTOU_SET_DADOS_TITULO);
    m_contaFin.Zera();
    return;
  }
  if (FAILED(PonteiroContas()))
    return;
  BSTR texto = nullptr;
  // Type 1 is a treasury entry and is asked of m_pTesouraria; every other type goes to m_pRecPag
  // with the same arguments.
  const HRESULT resultado =
      m_bTipoConta == TIPO_LANCAMENTO
          ? m_pTesouraria->BuscaContas(m_wMesAnoConta, m_lNumeroConta, m_bTipoConta, &texto)
          : m_pRecPag->BuscaContas(m_wMesAnoConta, m_lNumeroConta, m_bTipoConta, &texto);
  const BstrPtr dono(texto);
  if (resultado == S_OK)
    m_contaFin.SetTexto(texto);
}

bool CRelatorioBase::ProximaConta(char tipo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ProximaConta");
  if (!m_bContasBuscadas) {
    BuscaContas();
    // Set even when the fetch failed, so a title costs one attempt and not one for each getter.
    m_bContasBuscadas = 1;
  }
  if (tipo == 'C') {
    if (m_contaFin.GetQtdeContabeis() == 0)
      return false;
    if (m_bContabilCarregada)
      return true;
    m_bContabilCarregada = 1;
    if (m_wIndiceContabil == 0 || m_wIndiceContabil > m_contaFin.GetQtdeContabeis())
      return false;
    // Positions count from 1 and the array from 0, so position 1 reads element 0.
    GetDadosCFRT(m_contaFin.GetContabeis()[m_wIndiceContabil - 1].iConta, &m_contaContabil);
    return true;
  }
  if (tipo == 'G') {
    if (m_contaFin.GetQtdeGerenciais() == 0)
      return false;
    if (m_bGerencialCarregada)
      return true;
    m_bGerencialCarregada = 1;
    // Blanked before the range test, so that position 0 shows an empty account and not the
    // previous one.
    m_contaGerencial = _RegContaPS{};
    if (m_wIndiceGerencial == 0 || m_wIndiceGerencial > m_contaFin.GetQtdeGerenciais())
      return false;
    GetDadosGerencial(m_contaFin.GetGerenciais()[m_wIndiceGerencial - 1].iContaGerencial, &m_contaGerencial);
    return true;
  }
  return false;
}

void CRelatorioBase::SetProximaConta(char tipo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::SetProximaConta");
  if (tipo == 'C') {
    ++m_wIndiceContabil;
    // Past the last accounting line both positions become 0, for which GetValorConta gives a zero
    // amount.
    if (m_wIndiceContabil > m_contaFin.GetQtdeContabeis()) {
      m_wIndiceContabil = 0;
      m_wIndiceGerencial = 0;
      return;
    }
    const REG_ZR_CONTABIL& contabil = m_contaFin.GetContabeis()[m_wIndiceContabil - 1];
    // The search goes on from the current management position, or from the first line when there
    // is none.
    const WORD primeira = m_wIndiceGerencial == 0 ? 1 : m_wIndiceGerencial;
    m_wIndiceGerencial = 0;
    for (WORD g = primeira; g <= m_contaFin.GetQtdeGerenciais(); ++g) {
      const REG_ZR_GERENCIAL& gerencial = m_contaFin.GetGerenciais()[g - 1];
      if (gerencial.iConta == contabil.iConta && gerencial.lLinha == static_cast<LONG>(m_wIndiceContabil)) {
        m_wIndiceGerencial = g;
        break;
      }
    }
    m_bContabilCarregada = 0;
    m_bGerencialCarregada = 0;
    ProximaConta('C');
    ProximaConta('G');
    return;
  }
  if (tipo == 'G') {
    ++m_wIndiceGerencial;
    if (m_wIndiceGerencial > m_contaFin.GetQtdeGerenciais()) {
      m_wIndiceGerencial = 0;
      return;
    }
    // A management line of another account ends the walk for this accounting line. Testing for
    // position 0 first keeps element -1 from being read.
    const bool outraConta = m_wIndiceContabil == 0 ||
                            m_contaFin.GetGerenciais()[m_wIndiceGerencial - 1].iConta !=
                                m_contaFin.GetContabeis()[m_wIndiceContabil - 1].iConta;
    if (outraConta)
      m_wIndiceGerencial = 0;
    m_bGerencialCarregada = 0;
    ProximaConta('G');
  }
}

CString CRelatorioBase::GetCodigoConta(char tipo)
{
  if (!ProximaConta(tipo))
    return CString();
  return tipo == 'C' ? TextoCampo(m_contaContabil.chave) : TextoCampo(m_contaGerencial.chave);
}

CString CRelatorioBase::GetNomeConta(char tipo)
{
  if (!ProximaConta(tipo))
    return CString();
  return tipo == 'C' ? TextoCampo(m_contaContabil.nome) : TextoCampo(m_contaGerencial.nome);
}

CString CRelatorioBase::GetClassificacaoConta(char tipo)
{
  if (!ProximaConta(tipo))
    return CString();
  return tipo == 'C' ? TextoCampo(m_contaContabil.classificacao) : TextoCampo(m_contaGerencial.classificacao);
}

CY CRelatorioBase::GetValorConta(char tipo) const
{
  if (m_wIndiceContabil == 0 || m_wIndiceContabil > m_contaFin.GetQtdeContabeis())
    return CY{};
  const REG_ZR_CONTABIL& contabil = m_contaFin.GetContabeis()[m_wIndiceContabil - 1];
  if (tipo == 'C')
    return contabil.vValor;
  // A management amount also requires that the accounting line itself declares management lines.
  if (tipo == 'G' && contabil.iQtdeGerencial != 0 && m_wIndiceGerencial != 0 &&
      m_wIndiceGerencial <= m_contaFin.GetQtdeGerenciais())
    return m_contaFin.GetGerenciais()[m_wIndiceGerencial - 1].vValor;
  return CY{};
}

HRESULT CRelatorioBase::MontaListaNumerosPorTitulo(MapaNumerosTitulo& mapa, BYTE seletor)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::MontaListaNumerosPorTitulo");
  HRESULT resultado = PonteiroRecPag();
  if (FAILED(resultado))
    return resultado;
  const LONG tipo = (seletor == 2 || seletor == 7) ? 2 : 3;
  BlocoGrupos grupos;
  resultado = m_pRecPag->BuscaDocumentosEmitidos(tipo, REG_FILTRO_DOCUMENTOS{}, grupos.Endereco());
  if (FAILED(resultado))
    return resultado;
  // Cleared only once the groups have arrived, so an earlier failure leaves the caller's map as it
  // was. A failure inside the loop leaves it partly filled.
  mapa.clear();
  tagREG_LISTAPS* itens = grupos.Itens();
  for (WORD g = 0; itens && g < grupos.Quantidade(); ++g) {
    tagREG_LISTAPS& grupo = itens[g];
    const WORD quantidade = LeCampo<WORD>(grupo, GRUPO_QUANTIDADE);
    std::vector<WORD> mesesAnos(quantidade);
    std::vector<LONG> numeros(quantidade);
    // The call gets a copy, so the entry whose texts BlocoGrupos frees later stays as it was
    // received.
    tagREG_LISTAPS copia = grupo;
    resultado = m_pRecPag->GravaDocumentoEmitido(LeCampo<DWORD>(grupo, GRUPO_IDENTIFICADOR), &copia, quantidade,
                                                 mesesAnos.data(), numeros.data());
    if (FAILED(resultado))
      return resultado;
    const LONG numeroGrupo = LeCampo<LONG>(grupo, GRUPO_NUMERO);
    for (WORD t = 0; t < quantidade; ++t) {
      // A title new to the map starts with an empty text, which decides the separator: a title in
      // groups 12 and 15 ends up as "12, 15".
      CString& texto = mapa[MontaCodigoMensal(mesesAnos[t], static_cast<DWORD>(numeros[t]))];
      CString numero;
      numero.Format(texto.IsEmpty() ? "%d" : ", %d", numeroGrupo);
      texto += numero;
    }
  }
  return S_OK;
}

int CRelatorioBase::GetNivelClassificacao(const char* classificacao)
{
  // The level is the number of dots: "1.02.003" gives 2 and a text without dots gives 0. A null
  // pointer is not accepted.
  return static_cast<int>(std::count(classificacao, classificacao + std::strlen(classificacao), '.'));
}
