/*
 * The public functions differ only in the lambda they hand to ComSessao, which runs it once the
 * server has been created and started. A failure in either step returns before the lambda runs,
 * and the operation's own answer is not passed on.
 */
#include "framework/FuncoesSessao.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"

namespace {

// Both the size of the local buffer and the length told to the server, so the two cannot drift
// apart.
constexpr LONG kTamanhoTexto = 80;

// Creates and starts the server, then makes the operation on it.
template <class Operacao>
HRESULT ComSessao(LPCSTR empresa, Operacao&& operacao)
{
  CInterfacePtr<IQVSessao, IID_IQVSessao> sessao;
  HRESULT resultado = sessao.CreateInstance(CLSID_QVSessao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado))
    return resultado;
  // Held in a named object so that the string outlives the Inicializa call.
  const BstrPtr textoEmpresa(ConverteParaBSTR(empresa == nullptr ? "" : empresa));
  resultado = sessao->Inicializa(textoEmpresa.get());
  if (FAILED(resultado))
    return resultado;
  operacao(*sessao);
  return S_OK;
}

}  // namespace

HRESULT SessaoOperacaoTexto(LPCSTR empresa, LONG numero, LPCSTR texto)
{
  // Zero-filled and copied up to 79 characters, so the last byte stays a terminator however long
  // `texto` is.
  char buffer[kTamanhoTexto] = {};
  if (texto != nullptr)
    std::strncpy(buffer, texto, kTamanhoTexto - 1);
  return ComSessao(empresa, [&](IQVSessao& sessao) { sessao.OperacaoTexto(numero, 0, 15, 65, kTamanhoTexto, buffer); });
}

HRESULT SessaoOperacaoRegistro(LPCSTR empresa, REG_OPERACAO_SESSAO registro)
{
  return ComSessao(empresa, [&](IQVSessao& sessao) { sessao.OperacaoRegistro(registro); });
}

HRESULT SessaoOperacaoRegistroEx(LPCSTR empresa, REG_OPERACAO_SESSAO registro, LONG valor1, LONG valor2)
{
  return ComSessao(empresa,
                   [&](IQVSessao& sessao) { sessao.OperacaoRegistroEx(registro, valor1, valor2); });
}
