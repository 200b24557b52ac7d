/*
 * Reads and writes preferences in the application's profile, all under SECAO_PREFERENCIAS. The
 * treasury options are separate integers, while the preferences record is one binary value. The
 * functions use AfxGetApp without a null test, so the application object must exist first.
 */
#include "ui/treasury/PerfilPreferencias.h"

#include <cstring>
#include <memory>

#include "mfc/CWinThread.h"

namespace {

constexpr const char* VALOR_REGISTRO = "Usuario";
constexpr const char* VERIFICA_SALDO = "Verifica_Saldo";
constexpr const char* RETENCOES_ADTO = "Retencoes_Adto";
constexpr const char* CONFIRMA_ALTERACAO = "Confirma_Alteracao";
constexpr const char* LIMPAR_CAMPOS = "Limpar_Campos";

int LeInteiro(const char* entrada, int padrao)
{
  return static_cast<int>(AfxGetApp()->GetProfileInt(SECAO_PREFERENCIAS, entrada, padrao));
}

}  // namespace

OpcoesTesouraria LeOpcoesTesouraria()
{
  // The defaults are those of a newly made OpcoesTesouraria, used for each entry the profile
  // lacks.
  const OpcoesTesouraria padrao;
  // The values are matched by position, so their order must follow the members of
  // OpcoesTesouraria.
  return {LeInteiro(VERIFICA_SALDO, padrao.verificaSaldo), LeInteiro(RETENCOES_ADTO, padrao.retencoesAdto),
          LeInteiro(CONFIRMA_ALTERACAO, padrao.confirmaAlteracao), LeInteiro(LIMPAR_CAMPOS, padrao.limpaCampos)};
}

void GravaOpcoesTesouraria(const OpcoesTesouraria& opcoes)
{
  CWinApp& perfil = *AfxGetApp();
  perfil.WriteProfileInt(SECAO_PREFERENCIAS, VERIFICA_SALDO, opcoes.verificaSaldo);
  perfil.WriteProfileInt(SECAO_PREFERENCIAS, RETENCOES_ADTO, opcoes.retencoesAdto);
  perfil.WriteProfileInt(SECAO_PREFERENCIAS, CONFIRMA_ALTERACAO, opcoes.confirmaAlteracao);
  perfil.WriteProfileInt(SECAO_PREFERENCIAS, LIMPAR_CAMPOS, opcoes.limpaCampos);
}

RegistroGuardado LeRegistroPreferencias()
{
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  RegistroGuardado guardado;
  guardado.presente = AfxGetApp()->GetProfileBinary(SECAO_PREFERENCIAS, VALOR_REGISTRO, &dados, &tamanho) != FALSE;
  // Owns the buffer that GetProfileBinary allocated, and is harmless when the value is absent and
  // the pointer is still null.
  const std::unique_ptr<BYTE[]> copia(dados);
  // Tells a missing value from one of the wrong size: presente is true in the second case while
  // tamanhoCerto is false, and registro keeps its initial contents in both.
  guardado.tamanhoCerto = guardado.presente && tamanho == sizeof(REG_ZR_PREFERENCIAS);
  if (guardado.tamanhoCerto) std::memcpy(&guardado.registro, copia.get(), sizeof guardado.registro);
  return guardado;
}

// Stores the record's raw bytes, so a change in its size makes LeRegistroPreferencias reject
// values saved earlier. Returns false when the write fails.
bool GravaRegistroPreferencias(const REG_ZR_PREFERENCIAS& registro)
{
  return AfxGetApp()->WriteProfileBinary(SECAO_PREFERENCIAS, VALOR_REGISTRO, reinterpret_cast<const BYTE*>(&registro),
                                         sizeof registro) != FALSE;
}
