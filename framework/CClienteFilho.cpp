/*
 * Starts the child on demand and ends it in order, command 0 going out before the pipes close.
 */
#include "framework/CClienteFilho.h"

#include "framework/Caminhos.h"
#include "framework/Produtos.h"
#include "framework/Registro.h"

namespace {

constexpr int kComandoEncerra = 0;

}  // namespace

BOOL CClienteFilho::EnviaComando(int numero)
{
  if (!m_canal.EstaAberto())
    m_canal.IniciaFilho(ConcatenaPath(GetPathModulo(LINHA_PRODUTO_EMPRESARIAL), m_programa));
  return m_canal.EscreveInteiro(numero);
}

void CClienteFilho::ComandoDeFechamento(int numero)
{
  if (!m_canal.EstaAberto())
    return;
  m_canal.EscreveInteiro(numero);
  Encerra();
}

void CClienteFilho::Encerra()
{
  // Without this test EnviaComando would start a child only to end it.
  if (!m_canal.EstaAberto())
    return;
  EnviaComando(kComandoEncerra);
  m_canal.Fecha();
}
