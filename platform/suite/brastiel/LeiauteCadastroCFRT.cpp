// Built-in layout of the customer and supplier register listing "PZR".
#include "LeiautesPadrao.h"

namespace {

struct CampoPadrao {
  WORD campo;
  const char* titulo;
  WORD largura;
  char alinhamento;
};

constexpr CampoPadrao CAMPOS[] = {
    {101, "Nome Fantasia", 32, 'E'},
    {102, "Razão Social", 52, 'E'},
    {103, "CPF/CNPJ", 20, 'E'},
    {104, "Inscrição", 22, 'E'},
    {105, "Endereço", 60, 'E'},
    {106, "Município", 42, 'E'},
    {107, "UF", 6, 'C'},
    {108, "CEP", 18, 'E'},
    {109, "Telefone", 12, 'E'},
    {110, "Fax", 12, 'E'},
    {111, "Contato", 66, 'E'},
    {112, "Observação", 60, 'E'},
    {113, "Categoria 1", 30, 'E'},
    {114, "Categoria 2", 30, 'E'},
    {115, "Categoria 3", 30, 'E'},
    {116, "E-mail", 32, 'E'},
    {117, "Vinculado - Nome Fantasia", 32, 'E'},
    {118, "Vinculado - Razão Social", 52, 'E'},
    {119, "Vinculado - CPF/CNPJ", 20, 'E'},
    {120, "Código", 8, 'E'},
    {201, "Saldo em Aberto", 16, 'D'},
    {202, "Último Vencimento", 10, 'C'},
    {203, "Saldo Líquido", 16, 'D'},
    {204, "Valor Vencido", 16, 'D'},
    {205, "Valor a Vencer", 16, 'D'},
    {206, "Maior Atraso", 10, 'C'},
    {207, "Títulos Vencidos", 8, 'D'},
    {208, "Juros", 16, 'D'},
    {209, "Títulos a Vencer", 8, 'D'},
    {210, "Descontos", 16, 'D'},
    {211, "Títulos Pagos com Atraso", 8, 'D'},
    {212, "Valor Pago", 16, 'D'},
    {213, "Total em Atraso", 16, 'D'},
    {214, "Valor Recebido", 16, 'D'},
    {215, "Crédito", 10, 'C'},
    {216, "Cheques a Compensar", 20, 'D'},
    {217, "Limite de Crédito", 20, 'D'},
    {218, "Cheques Devolvidos", 20, 'D'},
    {301, "Data de Cadastro", 10, 'C'},
    {302, "Maior Compra", 16, 'D'},
    {303, "Data da Maior Compra", 10, 'C'},
    {304, "Última Compra", 16, 'D'},
    {305, "Data da Última Compra", 10, 'C'},
    {306, "Quantidade de Compras", 8, 'D'},
    {307, "Média de Compras", 16, 'D'},
    {308, "Total de Compras", 16, 'D'},
    {309, "Situação", 8, 'C'},
    {310, "Data da Situação", 10, 'C'},
};

}  // namespace

Leiaute LeiauteCadastroCFRT() {
  Leiaute leiaute;
  leiaute.titulo = "Cadastro de Clientes e Fornecedores";
  leiaute.periodo = true;
  leiaute.filtros = false;
  for (const CampoPadrao& padrao : CAMPOS) {
    CampoLeiaute campo;
    campo.campo = padrao.campo;
    campo.titulo = padrao.titulo;
    campo.largura = padrao.largura;
    campo.alinhamento = padrao.alinhamento;
    leiaute.campos.push_back(std::move(campo));
  }
  return leiaute;
}
