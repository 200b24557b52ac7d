// The movement report's register columns kept per person: the values the
// first title of a customer or supplier hands the builder for fields 501 to
// 545 (but 524, which also depends on the title's kind of party) are kept
// as the builder keeps them, and its next titles hand the same bytes again
// without reading or unpacking the register record. A helper of the report
// takes them from those its fellow helpers kept.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "brastiel/ModeloRelatorio.h"
#include "com/BstrPtr.h"

namespace {

constexpr WORD CAMPO_NOME = 524;
constexpr std::size_t POSICAO_NOTA = 2710;

template <class Valor>
void Acrescenta(std::string& destino, Valor valor)
{
  destino.append(reinterpret_cast<const char*>(&valor), sizeof valor);
}

template <class Valor>
Valor Tira(const char*& origem)
{
  Valor valor;
  std::memcpy(&valor, origem, sizeof valor);
  origem += sizeof valor;
  return valor;
}

}  // namespace

CString CRecPagRelBase::NotaDaPessoa() const
{
  if (m_pPessoaRepetida)
    return m_pPessoaRepetida->nota;
  BstrSlot nota;
  std::memcpy(&nota, reinterpret_cast<const BYTE*>(&m_cfrt) + POSICAO_NOTA, sizeof nota);
  return TextoBstr(nota.Resolve());
}

HRESULT CRecPagRelBase::PreparaPessoa(const tagREG_RECPAGPS& titulo)
{
  m_pPessoaRepetida = nullptr;
  m_pessoaEmGravacao.reset();
  m_bGravaValores = false;
  if (!m_grupos.cfrt)
    return S_OK;
  const LONG codigo = titulo.clienteFornecedor;
  const auto guardada = m_mapColunasPessoa.find(codigo);
  // The first line declares its fields as it adds them: it is made in full.
  if (m_bPrimeiraLinha == 0) {
    const auto repete = [this](const ColunasDaPessoa& pessoa, const char* valores) {
      m_pPessoaRepetida = &pessoa;
      m_pValoresRepetidos = valores;
      m_proximaColuna = pessoa.inicio;
    };
    if (guardada != m_mapColunasPessoa.end()) {
      repete(guardada->second, m_colunasPessoas.data());
      return S_OK;
    }
    if (const PessoasComuns::Colunas* comuns = m_pPessoasComuns ? m_pPessoasComuns->Busca(codigo) : nullptr) {
      repete(comuns->pessoa, comuns->valores.data());
      return S_OK;
    }
  }
  if (codigo != m_lUltimoCFRT) {
    // LeCFRT fills the whole record, found or not.
    m_pComplementoCFRT = &COMPLEMENTO_VAZIO;
    if (const HRESULT hr = LeCFRT(codigo, &m_cfrt); FAILED(hr))
      return hr;
    // The complement of a register code is read once for the report.
    const LONG codigoCadastro = m_cfrt.codigoCadastro;
    auto achado = m_mapComplementosCFRT.find(codigoCadastro);
    if (achado == m_mapComplementosCFRT.end()) {
      REG_CFRT_COMPLEMENTO_ENDERECO lido{};
      if (const HRESULT hr = m_dadosCFRT.BuscaComplemento(codigoCadastro, &lido); FAILED(hr))
        return hr;
      achado = m_mapComplementosCFRT.emplace(codigoCadastro, lido).first;
    }
    m_pComplementoCFRT = &achado->second;
    m_lUltimoCFRT = codigo;
  }
  if (guardada == m_mapColunasPessoa.end()) {
    m_pessoaEmGravacao.emplace();
    m_pessoaEmGravacao->inicio = m_colunasPessoas.size();
    if (m_grupos.complemento544)
      m_pessoaEmGravacao->nota = NotaDaPessoa();
  }
  return S_OK;
}

void CRecPagRelBase::GuardaValor(const void* valor, WORD tamanho, WORD tipo, WORD tamanhoDeclarado)
{
  const auto* const bytes = static_cast<const char*>(valor);
  const std::size_t guardados = bytes == nullptr ? 0 : tamanho == 0 ? std::strlen(bytes) : BytesGuardados(bytes, tamanho);
  ++m_colunasPessoas[m_proximaColuna];
  Acrescenta(m_colunasPessoas, tamanho);
  Acrescenta(m_colunasPessoas, tipo);
  Acrescenta(m_colunasPessoas, tamanhoDeclarado);
  Acrescenta(m_colunasPessoas, static_cast<std::uint32_t>(guardados));
  m_colunasPessoas.append(bytes == nullptr ? "" : bytes, guardados);
}

HRESULT CRecPagRelBase::ColunaCFRT(WORD campo, TituloEmCurso& emCurso)
{
  if (campo == CAMPO_NOME || (!m_pPessoaRepetida && !m_pessoaEmGravacao))
    return CampoCFRT(campo, emCurso);
  if (!m_pPessoaRepetida) {
    // A count of the field's values, then the values as Poe hands them.
    m_proximaColuna = m_colunasPessoas.size();
    m_colunasPessoas.push_back('\0');
    m_bGravaValores = true;
    const HRESULT hr = CampoCFRT(campo, emCurso);
    m_bGravaValores = false;
    return hr;
  }
  const char* origem = m_pValoresRepetidos + m_proximaColuna;
  const auto quantidade = static_cast<unsigned char>(*origem++);
  for (unsigned char i = 0; i < quantidade; ++i) {
    const auto tamanho = Tira<WORD>(origem);
    const auto tipo = Tira<WORD>(origem);
    const auto tamanhoDeclarado = Tira<WORD>(origem);
    const auto guardados = Tira<std::uint32_t>(origem);
    // The builder reads the kept bytes and the zero after them, if any.
    const std::size_t espaco = std::max<std::size_t>(tamanho, guardados + 1);
    if (m_bufferTexto.size() < espaco)
      m_bufferTexto.resize(espaco);
    std::memcpy(m_bufferTexto.data(), origem, guardados);
    m_bufferTexto[guardados] = '\0';
    origem += guardados;
    Poe(m_bufferTexto.data(), tamanho, tipo, false, tamanhoDeclarado, "");
  }
  m_proximaColuna = static_cast<std::size_t>(origem - m_pValoresRepetidos);
  return S_OK;
}

void CRecPagRelBase::ConcluiPessoa(const tagREG_RECPAGPS& titulo)
{
  const LONG codigo = titulo.clienteFornecedor;  // out of the packed record
  if (m_pessoaEmGravacao) {
    if (m_pPessoasComuns != nullptr) {
      // A helper's go to the common ones alone, kept once for all helpers.
      m_pPessoasComuns->Guarda(codigo, std::string_view(m_colunasPessoas).substr(m_pessoaEmGravacao->inicio),
                               m_pessoaEmGravacao->nota);
      m_colunasPessoas.resize(m_pessoaEmGravacao->inicio);
    } else {
      m_mapColunasPessoa.emplace(codigo, std::move(*m_pessoaEmGravacao));
    }
  }
  m_pessoaEmGravacao.reset();
}

void CRecPagRelBase::PessoasComuns::Guarda(LONG codigo, std::string_view valores, const CString& nota)
{
  const std::lock_guard trava(mutex_);
  colunas_.try_emplace(codigo, Colunas{std::string(valores), ColunasDaPessoa{0, nota}});
}

const CRecPagRelBase::PessoasComuns::Colunas* CRecPagRelBase::PessoasComuns::Busca(LONG codigo) const
{
  const std::lock_guard trava(mutex_);
  const auto achada = colunas_.find(codigo);
  return achada != colunas_.end() ? &achada->second : nullptr;
}
