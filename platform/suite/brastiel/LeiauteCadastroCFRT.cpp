// Built-in layout of the customer and supplier register listing "PZR".
// Each caption names what its field shows: the register's field for the
// 1xx texts, the financial position's value for 2xx and 3xx (the listing's
// 203 is the limit less what is open and the cheques held, plus the
// advances; 213 is what is open, due or not). The amounts that add up
// across persons are totalled.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS[] = {
    {101, "Código", 32, 'E'},
    {102, "Razão Social", 52, 'E'},
    {103, "CPF/CNPJ", 20, 'E'},
    {104, "Inscrição", 22, 'E'},
    {105, "Endereço", 60, 'E'},
    {106, "Município", 42, 'E'},
    {107, "UF", 6, 'C'},
    {108, "CEP", 18, 'E'},
    {109, "Telefone", 12, 'E'},
    {110, "Fax", 12, 'E'},
    {111, "E-mail", 66, 'E'},
    {112, "Observação", 60, 'E'},
    {113, "Categoria 1", 30, 'E'},
    {114, "Categoria 2", 30, 'E'},
    {115, "Categoria 3", 30, 'E'},
    {116, "Contato", 32, 'E'},
    {117, "Vinculado - Código", 32, 'E'},
    {118, "Vinculado - Razão Social", 52, 'E'},
    {119, "Vinculado - CPF/CNPJ", 20, 'E'},
    {120, "DDD", 8, 'E'},
    {201, "Limite de Crédito", 16, 'D'},
    {202, "Último Pagamento", 10, 'C'},
    {203, "Crédito Disponível", 16, 'D'},
    {204, "Valor a Vencer", 16, 'D', true},
    {205, "Juros", 16, 'D', true},
    {206, "Vencimento Mais Antigo", 10, 'C'},
    {207, "Títulos Vencidos", 8, 'D'},
    {208, "Valor Vencido", 16, 'D', true},
    {209, "Títulos a Vencer", 8, 'D'},
    {210, "Valor Pago", 16, 'D', true},
    {211, "Títulos Pagos com Atraso", 8, 'D'},
    {212, "Valor Pago com Atraso", 16, 'D', true},
    {213, "Saldo em Aberto", 16, 'D', true},
    {214, "Cheques em Carteira", 16, 'D', true},
    {215, "Crédito", 10, 'C'},
    {216, "Cheques a Compensar", 20, 'D'},
    {217, "Saldo de Adiantamentos", 20, 'D'},
    {218, "Cheques Devolvidos", 20, 'D'},
    {301, "Data de Cadastro", 10, 'C'},
    {302, "Total de Compras", 16, 'D', true},
    {303, "Data da Maior Compra", 10, 'C'},
    {304, "Maior Compra", 16, 'D'},
    {305, "Data da Última Compra", 10, 'C'},
    {306, "Quantidade de Compras", 8, 'D'},
    {307, "Última Compra", 16, 'D'},
    {308, "Média de Compras", 16, 'D'},
    {309, "Situação", 8, 'C'},
    {310, "Data da Situação", 10, 'C'},
};

}  // namespace

Leiaute LeiauteCadastroCFRT() { return MontaLeiaute("Cadastro de Clientes e Fornecedores", CAMPOS); }
