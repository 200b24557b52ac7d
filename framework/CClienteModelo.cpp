/*
 * Maps each operation to one numbered command, written through Comando, which starts the child
 * when needed. The numbering is its own and not that of CClienteLeiaute: opening by name is 7 here
 * and 2 there. Since nearly all commands go unanswered, TRUE speaks of the writes and not of what
 * the child made of them.
 */
#include "framework/CClienteModelo.h"

#include "framework/Produtos.h"

BOOL CClienteModelo::Inicializa(const char* empresa, WORD usuario, int sessao, const char* codigoModulo,
                                const char* tipoDocumento)
{
  // The child receives a position in the product table, so reordering that table changes the
  // number sent for the same code. An unknown code does not hold the command back: it goes out
  // with -1.
  return Comando(1, empresa, usuario, sessao, ProcuraProduto(codigoModulo), tipoDocumento);
}

BOOL CClienteModelo::Comando2(const char* texto, WORD valor16, int valor) { return Comando(2, texto, valor16, valor); }

void CClienteModelo::FechaModelo() { ComandoDeFechamento(3); }

BOOL CClienteModelo::SetTitulo(const char* titulo) { return Comando(4, titulo); }

BOOL CClienteModelo::Comando5(int valor) { return Comando(5, valor); }

BOOL CClienteModelo::Comando6(const char* texto) { return Comando(6, texto); }

BOOL CClienteModelo::AbreModelo(const char* nome) { return Comando(7, nome); }

BOOL CClienteModelo::NovoDocumento() { return Comando(8); }

BOOL CClienteModelo::SetCampo(WORD campo, const char* valor, int opcao) { return Comando(9, campo, valor, opcao); }

BOOL CClienteModelo::Comando10() { return Comando(10); }

BOOL CClienteModelo::Comando11() { return Comando(11); }

BOOL CClienteModelo::Comando12(WORD valor16) { return Comando(12, valor16); }

BOOL CClienteModelo::Comando13(int valor) { return Comando(13, valor); }

BOOL CClienteModelo::Comando14(const char* texto1, const char* texto2, const char* texto3)
{
  return Comando(14, texto1, texto2, texto3);
}

BOOL CClienteModelo::Comando15(int valor) { return Comando(15, valor); }

BOOL CClienteModelo::Comando16(const char* texto, int valor) { return Comando(16, texto, valor); }

BOOL CClienteModelo::Comando17(const char* texto, int valor1, int valor2) { return Comando(17, texto, valor1, valor2); }

BOOL CClienteModelo::Comando18(int valor) { return Comando(18, valor); }

BOOL CClienteModelo::Comando19(const char* texto) { return Comando(19, texto); }

BOOL CClienteModelo::Comando20(const char* texto) { return Comando(20, texto); }

int CClienteModelo::Comando21(const char* texto)
{
  // The result of the write is dropped; a returned 0 can be the child's own answer or the sign
  // that none came.
  Comando(21, texto);
  return LeResposta();
}

BOOL CClienteModelo::Comando22(int valor) { return Comando(22, valor); }

BOOL CClienteModelo::Comando23(const char* texto, int valor, WORD valor16) { return Comando(23, texto, valor, valor16); }

BOOL CClienteModelo::Comando24(WORD valor16, int valor, DWORD semSinal) { return Comando(24, valor16, valor, semSinal); }
